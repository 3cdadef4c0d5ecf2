// The drawing runs of the D key on displays with two video pages: automatic stepping of the date
// and time, and the sky that follows the PC clock.
#include "main/drawing_runs.h"

#include "astro/constants.h"
#include "fields/status_rows.h"
#include "fields/stepping.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "texts/catalogue.h"

namespace {

constexpr int STEPPING_COLOUR = 3;      // cyan: "stappen" before a stepped drawing
constexpr int CLOCK_DRAWING_COLOUR = 1; // "klok   " while a clock-follow drawing is made
constexpr int WAITING_COLOUR = 2;       // green: "klok   " while waiting, "klaar  " at the end

bool settings_show(const ClockReading& now) {
  return now.minute == settings.minute && now.hour == settings.hour && now.day == settings.day &&
         now.month == settings.month && now.year == settings.year;
}

// One clock-follow drawing: the PC's date and time into the settings, the sky, the new date and
// time in row 23, and the status word telling that the program now waits. A clock beyond the
// years the program can draw changes nothing and draws nothing: false.
bool draw_at_clock_time() {
  const ClockReading now = read_clock();
  if (now.year > astro::LAST_YEAR || now.year < astro::FIRST_YEAR) return false;
  set_clock_time(now);
  draw_status_word(text(Text::status_clock), CLOCK_DRAWING_COLOUR);
  draw_sky();
  refresh_date_time_fields();
  draw_status_word(text(Text::status_clock), WAITING_COLOUR);
  return true;
}

} // namespace

ClockReading read_clock() {
  const pc::Date date = pc::getdate();
  const pc::Time time = pc::gettime();
  ClockReading r = {date.year, date.month, date.day, time.hour, time.minute,
                    static_cast<double>(time.second)};
  // The real sky: civil time to local mean time, to the second.
  clock_to_local_mean_time(r.year, r.month, r.day, r.hour, r.minute, r.second);
  return r;
}

void set_clock_time(const ClockReading& now) {
  settings.year = now.year;
  settings.month = static_cast<std::int16_t>(now.month);
  settings.day = static_cast<std::int16_t>(now.day);
  settings.hour = static_cast<std::int16_t>(now.hour);
  settings.minute = static_cast<std::int16_t>(now.minute);
  settings.second = now.second;
}

void run_auto_stepping() {
  bool stopping = false;
  while (!stopping) {
    const SteppedTime next =
        add_time_step(settings.year, settings.month, settings.day, settings.hour, settings.minute,
                      settings.step_years, settings.step_months, settings.step_days,
                      settings.step_hours, settings.step_minutes);
    // Beyond the years the program can draw the run ends quietly with the last picture.
    if (next.year > astro::LAST_YEAR || next.year < astro::FIRST_YEAR) break;
    settings.year = static_cast<std::int32_t>(next.year);
    settings.month = next.month;
    settings.day = next.day;
    settings.hour = next.hour;
    settings.minute = next.minute;

    draw_status_word(text(Text::status_stepping), STEPPING_COLOUR);
    draw_sky();
    // Keys are looked at only between drawings; the one that ends the run is consumed.
    if (pc::keypressed()) {
      last_key = read_key();
      stopping = true;
    }
    refresh_date_time_fields();
  }
  reopen_latitude_field();
}

void run_clock_follow() {
  // A clock beyond the program's years ends the run quietly with the last picture, as the
  // stepping does at its limit; no key is waiting then, and none is read.
  bool in_range = draw_at_clock_time();
  while (in_range) {
    const ClockReading now = read_clock();
    if (settings_show(now) && !pc::keypressed()) {
      // The same minute and no key: look again after a short rest.
      pc::idle_wait(CLOCK_POLL_WAIT_MS);
      continue;
    }
    if (!pc::keypressed()) in_range = draw_at_clock_time();
    if (pc::keypressed()) break;
  }
  draw_status_word(text(Text::status_ready), WAITING_COLOUR);
  if (in_range) read_key(); // the key that ended the loop has no further effect
  reopen_latitude_field();
}
