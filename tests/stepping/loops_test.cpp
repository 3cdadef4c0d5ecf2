// Automatic stepping and clock-follow as the user meets them on a two-page EGA display: the
// switches and step sizes typed into row 25, F1, the drawings one after another, the status word,
// row 23 following each step, a key ending the run, the year limit; and a VGA 640 x 480 display,
// where the switches cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fields/field_editor.h"
#include "fields/status_rows.h"
#include "fields/stepping.h"
#include "main/screen.h"
#include "main/state.h"
#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/graphics.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay.h"
#include "tools/replay/session.h"

namespace {

using enum FieldId;

constexpr int KEYS_RAN_OUT = 3;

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

std::string snapshot_folder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("stepping-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

const std::map<FieldId, std::string> ONE_DAY_STEPS = {{AutoStep, "Y"}, {StepDays, "1"}};

// Each step draws a new sky; row 23 gets the date of a drawing right after it, so a snapshot taken
// when the loop looks for a key still holds the date before. A key ends the run after the drawing
// under way; it is consumed, and the latitude field is next.
TEST(AutoStepping, DrawsStepAfterStepUntilAKey) {
  const std::string dir = snapshot_folder("days");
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

// The clock starts at 10:41:29 and moves one second at each reading of the time. Start-up reads
// 10:41:29; the first drawing reads 10:41:30. The loop then reads :31 to :59, each time testing
// once for a key: 29 tests. At 10:42:00 it tests once more before it draws again.
ReplayOutcome run_clock_follow_after(const std::string& after_f1) {
  return run_ega(fields_then_draw({{ClockFollow, "Y"}}) + after_f1, "2024-03-01T10:41:29", 1);
}

struct ClockCase {
  int idle_tests; // tests for a key that find none, then a key
  int drawings;
  int minute;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.idle_tests << " idle tests, minute " << c.minute;
}

class ClockFollowing : public ::testing::TestWithParam<ClockCase> {};

// Drawn at once, and again exactly when the minute changes, not before; the key ends the loop.
TEST_P(ClockFollowing, DrawsAtOnceAndWhenTheMinuteChanges) {
  const ClockCase c = GetParam();
  const ReplayOutcome outcome =
      run_clock_follow_after("{idle " + std::to_string(c.idle_tests) + "}k40{Tab}");
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(geometry.page_counter, c.drawings);
  EXPECT_EQ(settings.hour, 10);
  EXPECT_EQ(settings.minute, c.minute);
  EXPECT_EQ(settings.day, 1);
  EXPECT_EQ(screen_text(23, 46, 50), "10:" + std::to_string(c.minute));
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  EXPECT_EQ(settings.latitude, 40); // "k" consumed; the latitude field was next
}

INSTANTIATE_TEST_SUITE_P(
    Minutes, ClockFollowing,
    ::testing::Values(ClockCase{0, 1, 41}, ClockCase{29, 1, 41}, ClockCase{30, 2, 42},
                      // After the second drawing (which read 10:42:01): 10:42:02 to :59, the test
                      // after that drawing and the one at 10:43:00.
                      ClockCase{89, 2, 42}, ClockCase{90, 3, 43}));

// While it waits for the next minute the status word is "klok   " in green; the page before the
// drawing got "klok   " in colour 1 while the drawing was made.
TEST(ClockFollowStatus, StatusWordTellsDrawingFromWaiting) {
  ASSERT_EQ(run_clock_follow_after("{idle 5}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 1);
  expect_status_word("klok   ", 2, pc::graphics_view().visual_page);
  expect_status_word("klok   ", 1, hidden_page());
  EXPECT_EQ(screen_text(23, 27, 50), "01/03/2024    tijd 10:41");
}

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
  EXPECT_LE(settings.year, LAST_STEPPING_YEAR);
  EXPECT_GT(settings.year, LAST_STEPPING_YEAR - 2 * 64);
  EXPECT_EQ(screen_text(23, 33, 37), std::to_string(settings.year));
  EXPECT_EQ(status_rows.row23.size(), 80u);
  EXPECT_EQ(status_rows.row23.find("brandpunt"), 56u);
  EXPECT_EQ(screen_text(23, 57, 65), "brandpunt");
  expect_status_word("klaar  ", 2, pc::graphics_view().visual_page);
  EXPECT_EQ(settings.latitude, 40);
}

// Between two readings of the same minute the loop rests a few milliseconds instead of reading
// the clock again at once; it does not rest before a drawing or after the key.
int idle_waits = 0;
int longest_idle_wait = 0;
void count_idle_wait(int milliseconds) {
  ++idle_waits;
  if (milliseconds > longest_idle_wait) longest_idle_wait = milliseconds;
}

TEST(ClockFollowStatus, RestsBetweenReadingsOfTheSameMinute) {
  ASSERT_EQ(run_ega("").exit_code, KEYS_RAN_OUT);
  settings.clock_follow = true;
  replay::Setup config;
  config.adapter = pc::Adapter::Ega;
  config.year = 2024;
  config.month = 3;
  config.day = 1;
  config.hour = 10;
  config.minute = 41;
  config.second = 29;
  config.clock_step_seconds = 1;
  std::string error;
  ASSERT_TRUE(replay::parse_key_script("{idle 40}k", config.script, error)) << error;
  replay::install_session(config, nullptr);
  idle_waits = 0;
  longest_idle_wait = 0;
  pc::install_idle_wait(count_idle_wait);

  run_clock_follow();
  // Drawn at 10:41:29, then the same minute read 30 times (:30 to :59), each reading followed by
  // a rest; at 10:42:00 the second drawing, which reads :01; then :02 to :09 and the key.
  EXPECT_EQ(geometry.page_counter, 2);
  EXPECT_EQ(idle_waits, 30 + 8);
  EXPECT_GT(longest_idle_wait, 0);
  EXPECT_LE(longest_idle_wait, 5);
  EXPECT_EQ(last_key, key::ShiftTab);
  EXPECT_EQ(current_field, 1);
  pc::install_idle_wait(nullptr);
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
