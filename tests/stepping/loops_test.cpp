// Automatic stepping and clock-follow as the user meets them on a two-page EGA display: the
// switches and step sizes typed into row 25, F1, the drawings one after another, the status word,
// row 23 following each step, a key ending the run, the year limit; and a VGA 640 x 480 display,
// where the switches cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "fields/field_editor.h"
#include "fields/status_rows.h"
#include "fields/stepping.h"
#include "main/drawing_runs.h"
#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/graphics.h"
#include "script/clock.h"
#include "script/key_script.h"
#include "shared/records.h"
#include "sky/real_sky.h"
#include "support/screen.h"
#include "tools/replay/replay.h"
#include "tools/replay/session.h"
#include "support/scratch_dir.h"

namespace {

using enum FieldId;

// Field widths in FieldId order.
constexpr int FIELD_WIDTH[FIELD_COUNT] = {3, 2, 2, 5, 2, 2, 5, 3, 3, 1, 1, 1, 1, 1, 4, 2, 2, 2, 2};

// Keys for the latitude field that is open at the start: each given field gets its text, padded
// with blanks to the field's width, on the way through the cycle; then F1.
std::string fields_then_draw(const std::map<FieldId, std::string>& values) {
  std::string keys;
  const int last = values.empty() ? 0 : static_cast<int>(values.rbegin()->first);
  for (int field = 0; field <= last; ++field) {
    const auto it = values.find(static_cast<FieldId>(field));
    if (it != values.end()) {
      keys += it->second;
      keys += std::string(FIELD_WIDTH[field] - it->second.size(), ' ');
    }
    if (field < last) keys += "{Tab}";
  }
  return keys + "{F1}";
}

// hemelkam-main on the EGA display (driver key "1", a key for the intro), the keys after that.
ReplayOutcome run_ega(const std::string& keys, const std::string& clock = "2024-02-27T10:00",
                      int clock_step = 0, const std::string& out_dir = ".") {
  return replay_run({"--program", "main", "--display", "ega", "--clock", clock, "--clock-step",
                     std::to_string(clock_step), "--out", out_dir, "1x" + keys});
}

// The picture area of a page, above the status rows.
std::vector<std::uint8_t> picture(int page) {
  const pc::GraphicsView v = pc::graphics_view();
  const std::size_t bytes = static_cast<std::size_t>(cell_top(23)) * v.width;
  return std::vector<std::uint8_t>(v.page[page], v.page[page] + bytes);
}

int hidden_page() { return 1 - pc::graphics_view().visual_page; }

// Every lit cell of row 23 columns first..last on the page has the colour.
void expect_status_word(const std::string& word, int colour, int page) {
  EXPECT_EQ(screen_text(23, 74, 80, page), word) << "page " << page;
  for (int c = 74; c <= 80; ++c) {
    const int cc = cell_colour(c, 23, page);
    if (cc != 0) {
      EXPECT_EQ(cc, colour) << "column " << c << " page " << page;
    }
  }
}

// Row 23 from day to year, as shown on the page on view.
std::string shown_date() { return screen_text(23, 27, 37); }

// The row 23 buffer as a {snap} wrote it into its JSON file.
std::string snapshot_row23(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "\"status_rows\":[\"";
  const std::size_t start = json.find(key);
  if (start == std::string::npos) return "no status rows in " + path;
  const std::size_t first = start + key.size();
  return json.substr(first, json.find('"', first) - first);
}

const std::map<FieldId, std::string> ONE_DAY_STEPS = {{AutoStep, "Y"}, {StepDays, "1"}};

// Each step draws a new sky; row 23 gets the date of a drawing right after it, so a snapshot taken
// when the loop looks for a key still holds the date before. A key ends the run after the drawing
// under way; it is consumed, and the latitude field is next.
TEST(AutoStepping, DrawsStepAfterStepUntilAKey) {
  const test_support::ScratchDir scratch("hk-stepping");
  const std::string dir = scratch.path.string();
  const ReplayOutcome outcome = run_ega(
      fields_then_draw(ONE_DAY_STEPS) + "{snap s1}{idle 1}{snap s2}{idle 1}{snap s3}5" + "40{Tab}",
      "2024-02-27T10:00", 0, dir);
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);

  EXPECT_EQ(geometry.page_counter, 3);
  EXPECT_EQ(snapshot_row23(dir + "/s1.json").substr(26, 10), "27/02/2024");
  EXPECT_EQ(snapshot_row23(dir + "/s2.json").substr(26, 10), "28/02/2024");
  EXPECT_EQ(snapshot_row23(dir + "/s3.json").substr(26, 10), "29/02/2024");
  // The run ended with the third drawing, of 1 March, and row 23 shows it.
  EXPECT_EQ(settings.year, 2024);
  EXPECT_EQ(settings.month, 3);
  EXPECT_EQ(settings.day, 1);
  EXPECT_EQ(settings.hour, 10);
  EXPECT_EQ(status_rows.row23.substr(26, 10), "01/03/2024");
  EXPECT_EQ(shown_date(), "01/03/2024 ");
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  // The "5" that ended the run had no effect: the latitude field then took "40".
  EXPECT_EQ(settings.latitude, 40);
  EXPECT_EQ(settings.step_days, 1);
  EXPECT_TRUE(settings.auto_step);
}

// While the run goes on, the page on view shows the newest sky with "klaar  ", and the page before
// it "stappen" in cyan over the sky before, with that sky's date in row 23.
TEST(AutoStepping, StatusWordBeforeAndAfterEachDrawing) {
  ASSERT_EQ(run_ega(fields_then_draw(ONE_DAY_STEPS) + "{idle 2}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 3);
  EXPECT_EQ(settings.day, 1); // the third drawing, 1 March, is on view
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  expect_status_word("stappen", 3, hidden_page());
  EXPECT_EQ(screen_text(23, 27, 37, hidden_page()), "29/02/2024 ");
  EXPECT_NE(picture(0), picture(1));
}

// All step sizes 0: the same sky again and again, the same as a single drawing makes.
TEST(AutoStepping, AllStepsZeroRedrawTheSameSky) {
  ASSERT_EQ(run_ega("{F1}").exit_code, KEYS_RAN_OUT);
  const std::vector<std::uint8_t> single = picture(pc::graphics_view().visual_page);

  ASSERT_EQ(run_ega(fields_then_draw({{AutoStep, "Y"}}) + "{idle 2}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 3);
  EXPECT_EQ(settings.day, 27);
  EXPECT_EQ(settings.minute, 0);
  EXPECT_EQ(picture(0), single);
  EXPECT_EQ(picture(1), single);
}

struct LimitCase {
  const char* name;
  std::map<FieldId, std::string> fields;
  int drawings;
  std::int32_t last_year;
  const char* last_date; // row 23, columns 27-37
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class YearLimit : public ::testing::TestWithParam<LimitCase> {};

// A step beyond -9999..99999 ends the run quietly: the last picture and its date stay, no key is
// taken, and the latitude field is next.
TEST_P(YearLimit, EndsTheRunWithTheLastDateKept) {
  const LimitCase& c = GetParam();
  ASSERT_EQ(run_ega(fields_then_draw(c.fields) + "{idle 10}40{Tab}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, c.drawings);
  EXPECT_EQ(settings.year, c.last_year);
  EXPECT_EQ(shown_date(), c.last_date);
  EXPECT_EQ(settings.latitude, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearLimit,
    ::testing::Values(
        LimitCase{"the first step would reach 100000",
                  {{Day, "31"}, {Month, "12"}, {Year, "99999"}, {Hour, "23"}, {Minute, "59"},
                   {AutoStep, "Y"}, {StepMinutes, "1"}},
                  0, 99999, "31/12/99999"},
        LimitCase{"two years before 100000",
                  {{Day, "31"}, {Month, "12"}, {Year, "99997"}, {AutoStep, "Y"}, {StepYears, "1"}},
                  2, 99999, "31/12/99999"},
        LimitCase{"one year after -10000",
                  {{Day, "01"}, {Month, "01"}, {Year, "-9998"}, {AutoStep, "Y"}, {StepYears, "-1"}},
                  1, -9999, "01/01/-9999"}));

// ---- Clock-follow ------------------------------------------------------------------------
//
// The PC's clock stands still while the program works and moves on by REST_SECONDS at each rest
// the program takes between two looks at it; a key comes once the clock has run the case's
// seconds. At every rest the screen is seen as the user sees it: the time in row 23, the status
// word and the picture.
constexpr int REST_SECONDS = 7;

struct Moment {
  int year, month, day, hour, minute, second;
};

struct SeenAtRest {
  Moment clock;           // the PC's time while the program rests
  int drawings;           // drawings made so far
  std::string row23_time; // "dd/mm/yyyy    tijd hh:mm" as row 23 shows it
  std::string status_word;
  int status_colour;
  std::vector<std::uint8_t> picture; // the visual page above row 23
};

struct FollowedClock {
  Moment start;
  int elapsed = 0; // seconds of the PC clock since the start
  int key_after = 0;
  bool key_given = false;
  std::vector<SeenAtRest> seen;
} followed;

Moment moment_after(const Moment& start, int seconds) {
  const int total = start.hour * 3600 + start.minute * 60 + start.second + seconds;
  // The replay clock counts a day beyond the month on into the next month and year.
  const Moment normalised_later{start.year, start.month, start.day + total / 86400,
                                total / 3600 % 24, total / 60 % 60, total % 60};
  return normalised_later;
}

void set_pc_clock(const Moment& m) {
  replay::start_clock({m.year, m.month, m.day, m.hour, m.minute, m.second, 0});
}

std::vector<std::uint8_t> picture_on_view() {
  const pc::GraphicsView v = pc::graphics_view();
  return std::vector<std::uint8_t>(v.visual, v.visual + static_cast<std::size_t>(cell_top(23)) * v.width);
}

void rest_and_look(int) {
  FollowedClock& f = followed;
  const pc::Date date = pc::getdate();
  const int page = pc::graphics_view().visual_page;
  f.seen.push_back({moment_after(f.start, f.elapsed), geometry.page_counter,
                    screen_text(23, 27, 50, page), screen_text(23, 74, 80, page),
                    cell_colour(74, 23, page), picture_on_view()});
  f.seen.back().clock.year = date.year;
  f.seen.back().clock.month = date.month;
  f.seen.back().clock.day = date.day;
  f.elapsed += REST_SECONDS;
  set_pc_clock(moment_after(f.start, f.elapsed));
  if (!f.key_given && f.elapsed >= f.key_after) f.key_given = pc::push_key({'k', 0});
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Row 23's date and time for a moment: "01/03/2024    tijd 10:41".
std::string row23_time_of(const Moment& m) {
  return two_digits(m.day) + "/" + two_digits(m.month) + "/" + std::to_string(m.year) + "    tijd " +
         two_digits(m.hour) + ":" + two_digits(m.minute);
}

struct FollowCase {
  const char* name;
  Moment start;
  int key_after; // seconds of the PC clock
  std::vector<const char*> drawings; // row 23's date and time under each drawing, in order
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class ClockFollowSeen : public ::testing::TestWithParam<FollowCase> {};

// EGA after start-up (the real sky on when asked for), the clock-follow switch on, then the loop
// as F1 starts it; `rest` is where the time passes.
void follow_the_clock(const Moment& start, int key_after, void (*rest)(int) = rest_and_look,
                      bool real_sky = false) {
  ASSERT_EQ(run_ega("").exit_code, KEYS_RAN_OUT);
  if (real_sky) real_sky_options.on = true;
  settings.clock_follow = true;
  replay::Setup config;
  config.adapter = pc::Adapter::Ega;
  std::string error;
  ASSERT_TRUE(replay::parse_key_script("{idle 100000}", config.script, error)) << error;
  replay::install_session(config, nullptr);
  followed = FollowedClock{start, 0, key_after, false, {}};
  set_pc_clock(start);
  pc::install_idle_wait(rest);
  run_clock_follow();
  pc::install_idle_wait(nullptr);
}

// Drawn at once, and again as soon as the minute has changed; while it rests the screen always
// shows the minute of the clock, with "klok   " in green; the key ends the loop with "klaar  ".
TEST_P(ClockFollowSeen, EachMinuteItsDrawingWithItsTime) {
  const FollowCase& c = GetParam();
  follow_the_clock(c.start, c.key_after);
  ASSERT_FALSE(followed.seen.empty());
  std::vector<std::string> drawings;
  for (const SeenAtRest& rest : followed.seen) {
    SCOPED_TRACE(row23_time_of(rest.clock) + ":" + two_digits(rest.clock.second));
    EXPECT_EQ(rest.row23_time, row23_time_of(rest.clock));
    EXPECT_EQ(rest.status_word, "klok   ");
    EXPECT_EQ(rest.status_colour, 2);
    if (static_cast<int>(drawings.size()) < rest.drawings) drawings.push_back(rest.row23_time);
    EXPECT_EQ(static_cast<int>(drawings.size()), rest.drawings) << "one drawing for each minute";
  }
  EXPECT_EQ(drawings, std::vector<std::string>(c.drawings.begin(), c.drawings.end()));
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  EXPECT_EQ(last_key, key::ShiftTab); // "k" consumed; the latitude field is next
  EXPECT_EQ(current_field, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Minutes, ClockFollowSeen,
    ::testing::Values(
        FollowCase{"key_within_the_first_minute", {2024, 3, 1, 10, 41, 29}, 21,
                   {"01/03/2024    tijd 10:41"}},
        FollowCase{"two_minute_changes",
                   {2024, 3, 1, 10, 41, 29},
                   100,
                   {"01/03/2024    tijd 10:41", "01/03/2024    tijd 10:42", "01/03/2024    tijd 10:43"}},
        FollowCase{"over_midnight_into_a_new_year",
                   {2023, 12, 31, 23, 59, 50},
                   30,
                   {"31/12/2023    tijd 23:59", "01/01/2024    tijd 00:00"}}),
    [](const ::testing::TestParamInfo<FollowCase>& p) { return std::string(p.param.name); });

// The real sky's moment at each rest: the UT of the last drawing.
std::vector<double> drawn_ut_at_rest;
void rest_noting_the_drawn_moment(int milliseconds) {
  drawn_ut_at_rest.push_back(real_sky_state.moment.time.ut_jd);
  rest_and_look(milliseconds);
}

// In the real sky each clock-follow drawing is the sky of its clock reading's second (the clock
// read as UTC at 5 E): started at 10:41:30 it draws 10:41:30, and when the clock shows 10:42:05
// (the first look after the minute changed) that second; row 23 shows whole minutes.
TEST(ClockFollowRealSky, EachDrawingIsTheSkyOfItsSecond) {
  setenv("TZ", "UTC", 1);
  tzset();
  drawn_ut_at_rest.clear();
  ASSERT_NO_FATAL_FAILURE(follow_the_clock({2024, 3, 1, 10, 41, 30}, 40, rest_noting_the_drawn_moment, true));
  const double jd_0h = 2460370.5; // 1 March 2024, 0:00 UT
  ASSERT_GE(drawn_ut_at_rest.size(), 6u);
  EXPECT_NEAR(drawn_ut_at_rest.front(), jd_0h + (10 * 3600 + 41 * 60 + 30) / 86400.0, 1e-9);
  EXPECT_NEAR(drawn_ut_at_rest.back(), jd_0h + (10 * 3600 + 42 * 60 + 5) / 86400.0, 1e-9);
  EXPECT_EQ(followed.seen.back().row23_time, "01/03/2024    tijd 11:02");
  reset_real_sky_options();
  unsetenv("TZ");
  tzset();
}

// The sky under each minute is the one a single drawing makes at that date and time.
TEST(ClockFollowSeenPicture, EachDrawingIsTheSkyOfItsMinute) {
  follow_the_clock({2024, 3, 1, 23, 58, 40}, 90);
  std::vector<SeenAtRest> first_of_each;
  for (const SeenAtRest& rest : followed.seen)
    if (first_of_each.empty() || first_of_each.back().drawings != rest.drawings) first_of_each.push_back(rest);
  ASSERT_EQ(first_of_each.size(), 3u);
  for (const SeenAtRest& rest : first_of_each) {
    SCOPED_TRACE(rest.row23_time);
    const Moment& m = rest.clock;
    const std::string clock = std::to_string(m.year) + "-" + two_digits(m.month) + "-" +
                              two_digits(m.day) + "T" + two_digits(m.hour) + ":" + two_digits(m.minute);
    ASSERT_EQ(run_ega("{F1}", clock).exit_code, KEYS_RAN_OUT);
    EXPECT_TRUE(picture_on_view() == rest.picture);
  }
  EXPECT_NE(first_of_each[0].picture, first_of_each[2].picture);
}

// Between two looks at the same minute the program rests a few milliseconds instead of reading
// the clock again at once.
int longest_rest = 0;
void time_passes_while_resting(int milliseconds) {
  longest_rest = std::max(longest_rest, milliseconds);
  rest_and_look(milliseconds);
}

TEST(ClockFollowSeen, RestsAFewMillisecondsAtATime) {
  longest_rest = 0;
  follow_the_clock({2024, 3, 1, 10, 41, 29}, 70, time_passes_while_resting);
  EXPECT_EQ(geometry.page_counter, 2);
  EXPECT_GT(longest_rest, 0);
  EXPECT_LE(longest_rest, 5);
}

// The clock starts at 10:41:29 and moves on one second at each reading of the time; a few tests
// for a key stay within the minute.
ReplayOutcome run_clock_follow_after(const std::string& after_f1) {
  return run_ega(fields_then_draw({{ClockFollow, "Y"}}) + after_f1, "2024-03-01T10:41:29", 1);
}

// While it waits for the next minute the status word is "klok   " in green; the page before the
// drawing got "klok   " in colour 1 while the drawing was made.
TEST(ClockFollowStatus, StatusWordTellsDrawingFromWaiting) {
  ASSERT_EQ(run_clock_follow_after("{idle 5}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 1);
  expect_status_word("klok   ", 2, pc::graphics_view().visual_page);
  expect_status_word("klok   ", 1, hidden_page());
  EXPECT_EQ(screen_text(23, 27, 50), "01/03/2024    tijd 10:41");
}

// The key that ends a clock-follow run has no further effect: a digit does not go into the
// latitude field that opens next, and End does not end the program; the keys after it do.
struct StopKeyCase {
  const char* name;
  const char* key;
};
void PrintTo(const StopKeyCase& c, std::ostream* os) { *os << c.name; }

class ClockFollowStopKey : public ::testing::TestWithParam<StopKeyCase> {};

TEST_P(ClockFollowStopKey, IsConsumed) {
  const ReplayOutcome outcome = run_clock_follow_after(std::string("{idle 3}") + GetParam().key + "40{Tab}");
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(settings.latitude, 40);
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClockFollowStopKey,
                         ::testing::Values(StopKeyCase{"digit", "9"}, StopKeyCase{"End", "{End}"}),
                         [](const ::testing::TestParamInfo<StopKeyCase>& p) { return std::string(p.param.name); });

// With both switches on, the clock wins: the PC's date, not a step from it.
TEST(ClockFollowStatus, WinsOverAutomaticStepping) {
  ASSERT_EQ(run_ega(fields_then_draw({{AutoStep, "Y"}, {ClockFollow, "Y"}, {StepDays, "5"}}) +
                        "{idle 3}k",
                    "2024-03-01T10:41:29", 1)
                .exit_code,
            KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 1);
  EXPECT_EQ(settings.day, 1);
  EXPECT_EQ(settings.minute, 41);
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
}

// A clock racing past the year 99999 (about 63 years at each reading of the time, two readings a
// drawing): the run ends quietly with the last picture, as the stepping does at its limit; no key
// is taken, the latitude field is next, and row 23 keeps its 80 columns, "brandpunt" in its place.
TEST(ClockFollowStatus, ClockBeyondTheLastYearEndsTheRunAndKeepsRow23InItsColumns) {
  const ReplayOutcome outcome = run_ega(fields_then_draw({{ClockFollow, "Y"}}) + "{idle 4000}40{Tab}",
                                        "9999-12-31T23:59:59", 2000000000);
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_GT(geometry.page_counter, 700);
  EXPECT_LE(settings.year, astro::LAST_YEAR);
  EXPECT_GT(settings.year, astro::LAST_YEAR - 2 * 64);
  EXPECT_EQ(screen_text(23, 33, 37), std::to_string(settings.year));
  EXPECT_EQ(status_rows.row23.size(), 80u);
  EXPECT_EQ(status_rows.row23.find("brandpunt"), 56u);
  EXPECT_EQ(screen_text(23, 57, 65), "brandpunt");
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  EXPECT_EQ(settings.latitude, 40);
}

// ---- A display with one page -------------------------------------------------------------

// On VGA 640 x 480 the cycle has 12 fields: the switches of the stepping row are never reached
// (typing Y where they would be goes to the latitude and day fields, which ignore it), and F1
// makes one drawing, after which the keys reach the latitude field.
TEST(OnePageDisplay, SwitchesCannotBeReachedAndF1DrawsOnce) {
  const std::string keys = "2x" + repeat("{Tab}", 12) + "Y" + repeat("{Tab}", 13) + "Y" +
                           "{S-Tab}{F1}{idle 3}40{Tab}";
  const ReplayOutcome outcome =
      replay_run({"--program", "main", "--display", "vga", "--clock", "2024-02-27T10:00", keys});
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_FALSE(geometry.page_flipping);
  EXPECT_FALSE(settings.auto_step);
  EXPECT_FALSE(settings.clock_follow);
  EXPECT_EQ(settings.day, 27);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  EXPECT_EQ(settings.latitude, 40);
}

} // namespace
