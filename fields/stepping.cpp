// Automatic stepping of the date and time, and the sky that follows the PC clock: the stepping
// calendar, one step of the date and time, and the two drawing loops.
#include "fields/stepping.h"

#include "fields/status_rows.h"
#include "main/state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "sky/draw.h"
#include "sky/precise_sky.h"

namespace {

constexpr int STEPPING_COLOUR = 3;      // cyan: "stappen" before a stepped drawing
constexpr int CLOCK_DRAWING_COLOUR = 1; // "klok   " while a clock-follow drawing is made
constexpr int WAITING_COLOUR = 2;       // green: "klok   " while waiting, "klaar  " at the end

// The PC's date and time to the minute; the day of the week, seconds and hundredths are unused.
struct ClockReading {
  int year, month, day, hour, minute;
};

ClockReading read_clock() {
  const pc::Date date = pc::getdate();
  const pc::Time time = pc::gettime();
  ClockReading r = {date.year, date.month, date.day, time.hour, time.minute};
  clock_to_local_mean_time(r.year, r.month, r.day, r.hour, r.minute); // the real sky: civil time
  return r;
}

bool settings_show(const ClockReading& now) {
  return now.minute == settings.minute && now.hour == settings.hour && now.day == settings.day &&
         now.month == settings.month && now.year == settings.year;
}

// One clock-follow drawing: the PC's date and time into the settings, the sky, the new date and
// time in row 23, and the status word telling that the program now waits. A clock beyond the
// years the program can draw changes nothing and draws nothing: false.
bool draw_at_clock_time() {
  const ClockReading now = read_clock();
  if (now.year > LAST_STEPPING_YEAR || now.year < FIRST_STEPPING_YEAR) return false;
  settings.year = now.year;
  settings.month = static_cast<std::int16_t>(now.month);
  settings.day = static_cast<std::int16_t>(now.day);
  settings.hour = static_cast<std::int16_t>(now.hour);
  settings.minute = static_cast<std::int16_t>(now.minute);
  draw_status_word("klok   ", CLOCK_DRAWING_COLOUR);
  draw_sky();
  refresh_date_time_fields();
  draw_status_word("klok   ", WAITING_COLOUR);
  return true;
}

} // namespace

std::int16_t days_in_month(int month, std::int64_t year) {
  switch (month) {
  case 0: // December of the year before
  case 1: case 3: case 5: case 7: case 8: case 10: case 12:
    return 31;
  case 4: case 6: case 9: case 11:
    return 30;
  case 2: {
    const bool leap = year >= 0 ? year % 4 == 0 : (year + 1) % 4 == 0;
    return leap ? 29 : 28;
  }
  default:
    return 0;
  }
}

SteppedTime add_time_step(std::int32_t year, std::int16_t month, std::int16_t day,
                          std::int16_t hour, std::int16_t minute, std::int32_t years_per_step,
                          std::int16_t months_per_step, std::int16_t days_per_step,
                          std::int16_t hours_per_step, std::int16_t minutes_per_step) {
  // Working copies wide enough that no sum of 16- and 32-bit values overflows. With 16-bit
  // arguments every loop below runs at most a few thousand times.
  std::int64_t m = month;
  std::int64_t y = year;
  std::int64_t years = years_per_step;
  std::int64_t months = months_per_step;
  std::int64_t days = days_per_step;
  std::int64_t hours = hours_per_step;

  // 1. Minutes, the carry going into the hours.
  std::int64_t new_minute = std::int64_t{minute} + minutes_per_step;
  while (new_minute > 59) {
    new_minute -= 60;
    ++hours;
  }
  while (new_minute < 0) {
    new_minute += 60;
    --hours;
  }

  // 2. Hours, the carry going into the days.
  std::int64_t new_hour = hour + hours;
  while (new_hour > 23) {
    new_hour -= 24;
    ++days;
  }
  while (new_hour < 0) {
    new_hour += 24;
    --days;
  }

  // 3. Days backwards: borrowing from the month before; going back from January, month 0 is the
  // December of the year before. The step sizes of the fields borrow at most one month; a second
  // borrow from month 0 first turns it into that December.
  std::int64_t new_day = day + days;
  while (new_day < 1) {
    if (m < 1) {
      m += 12;
      --y;
    }
    new_day += days_in_month(static_cast<int>(m - 1), y);
    --m;
  }

  // 4. Days forwards, month by month, into the next year after December.
  while (days_in_month(static_cast<int>(m), y) < new_day) {
    new_day -= days_in_month(static_cast<int>(m), y);
    ++m;
    if (m > 12) {
      m -= 12;
      ++y;
    }
  }

  // 5. Months, the carry going into the years; a month 0 left by step 3 becomes December.
  std::int64_t new_month = m + months;
  while (new_month < 1) {
    new_month += 12;
    --years;
  }
  while (new_month > 12) {
    new_month -= 12;
    ++years;
  }

  // 6. Years. There is no year 0 between 1 BC (-1) and AD 1: a step from a positive year down
  // to 0 or below goes one year further, and so does a step from a negative year up to 0 or above.
  std::int64_t new_year = y + years;
  if (y > 0 && new_year <= 0) {
    --new_year;
  } else if (year < 0 && new_year >= 0) {
    ++new_year;
  }

  // 7. A day beyond the end of the new month becomes its last day.
  const std::int16_t last_day = days_in_month(static_cast<int>(new_month), new_year);
  if (last_day < new_day) new_day = last_day;

  return {new_year, static_cast<std::int16_t>(new_month), static_cast<std::int16_t>(new_day),
          static_cast<std::int16_t>(new_hour), static_cast<std::int16_t>(new_minute)};
}

void run_auto_stepping() {
  bool stopping = false;
  while (!stopping) {
    const SteppedTime next =
        add_time_step(settings.year, settings.month, settings.day, settings.hour, settings.minute,
                      settings.step_years, settings.step_months, settings.step_days,
                      settings.step_hours, settings.step_minutes);
    // Beyond the years the program can draw the run ends quietly with the last picture.
    if (next.year > LAST_STEPPING_YEAR || next.year < FIRST_STEPPING_YEAR) break;
    settings.year = static_cast<std::int32_t>(next.year);
    settings.month = next.month;
    settings.day = next.day;
    settings.hour = next.hour;
    settings.minute = next.minute;

    draw_status_word("stappen", STEPPING_COLOUR);
    draw_sky();
    // Keys are looked at only between drawings; the one that ends the run is consumed.
    if (pc::keypressed()) {
      last_key = read_key();
      stopping = true;
    }
    refresh_date_time_fields();
  }
  current_field = 1;
  last_key = key::ShiftTab;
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
  draw_status_word("klaar  ", WAITING_COLOUR);
  if (in_range) read_key(); // the key that ended the loop has no further effect
  current_field = 1;
  last_key = key::ShiftTab;
}
