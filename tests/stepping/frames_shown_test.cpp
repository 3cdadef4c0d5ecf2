// What a window is given to show of an automatic stepping run on EGA: every stepped drawing once,
// complete, with the date and time that row 23 shows under it and "stappen" in cyan, at one
// drawing per frame; the last drawing with "klaar  " when the run ends. The output records each
// present on a clock that its waits move on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/frames.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "support/screen.h"
#include "tools/replay/replay.h"

namespace {

struct ShownFrame {
  std::int64_t at;
  std::string row23;
  int status_colour;
  std::vector<std::uint8_t> picture; // the pixels above row 23
};

std::vector<ShownFrame> shown;
std::int64_t clock_us = 0;

std::vector<std::uint8_t> picture_on_view() {
  const pc::GraphicsView v = pc::graphics_view();
  return std::vector<std::uint8_t>(v.visual, v.visual + static_cast<std::size_t>(cell_top(23)) * v.width);
}

std::int64_t recording_now() { return clock_us; }
void recording_wait(std::int64_t when) { clock_us = std::max(clock_us, when); }
void recording_present() {
  if (!pc::graphics_view().graphics_mode) return;
  shown.push_back({clock_us, screen_text(23), cell_colour(74, 23), picture_on_view()});
}
const pc::FrameOutput RECORDING = {recording_now, recording_wait, recording_present};

// EGA (driver key "1", a key for the intro) with the clock at the given time, then the keys.
ReplayOutcome run_ega(const std::string& keys, const std::string& clock) {
  return replay_run({"--program", "main", "--display", "ega", "--clock", clock, "1x" + keys});
}

// The sky of a single drawing at the given clock time.
std::vector<std::uint8_t> single_drawing(const std::string& clock) {
  EXPECT_EQ(run_ega("{F1}", clock).exit_code, KEYS_RAN_OUT);
  return picture_on_view();
}

struct StepCase {
  const char* name;
  const char* hour_steps;
  const char* start;
  std::vector<const char*> drawings; // clock times of the stepped drawings, as row 23 shows them
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class SteppingShown : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppingShown, EveryDrawingOnceCompleteWithItsOwnDateAndTime) {
  const StepCase& c = GetParam();
  const int drawings = static_cast<int>(c.drawings.size());
  shown.clear();
  clock_us = 0;
  pc::install_frame_output(&RECORDING, 60, 60);
  // Latitude field open: 12 Tabs to "automat stappen", Y, 5 Tabs to the hours per step.
  const ReplayOutcome outcome =
      run_ega(repeat("{Tab}", 12) + "Y" + repeat("{Tab}", 5) + c.hour_steps + "{F1}{idle " +
                  std::to_string(drawings - 1) + "}x",
              c.start);
  pc::install_frame_output(nullptr, 0, 0);
  ASSERT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  ASSERT_EQ(geometry.page_counter, drawings);

  // The first frame with "stappen" is the page on view when the run began, still without a sky.
  const auto first = std::find_if(shown.begin(), shown.end(), [](const ShownFrame& f) {
    return f.row23.substr(73) == "stappen";
  });
  ASSERT_NE(first, shown.end());
  const std::size_t start = static_cast<std::size_t>(first - shown.begin());
  ASSERT_EQ(shown.size(), start + drawings + 1);
  EXPECT_TRUE(std::all_of(first->picture.begin(), first->picture.end(), [](std::uint8_t p) { return p == 0; }));

  std::vector<ShownFrame> frames(shown.begin() + static_cast<long>(start) + 1, shown.end());
  for (int k = 0; k < drawings; ++k) {
    SCOPED_TRACE(std::string("drawing at ") + c.drawings[static_cast<std::size_t>(k)]);
    const ShownFrame& f = frames[static_cast<std::size_t>(k)];
    const std::string when = c.drawings[static_cast<std::size_t>(k)];
    // 2000-06-21T12:00 as row 23 writes it: "21/06/2000    tijd 12:00".
    const std::string row23_date = when.substr(8, 2) + "/" + when.substr(5, 2) + "/" + when.substr(0, 4);
    EXPECT_EQ(f.row23.substr(26, 10), row23_date);
    EXPECT_EQ(f.row23.substr(45, 5), when.substr(11, 5));
    const bool last = k + 1 == drawings;
    EXPECT_EQ(f.row23.substr(73), last ? "klaar  " : "stappen");
    EXPECT_EQ(f.status_colour, last ? 2 : 3);
    // One frame of a 60 Hz display after the drawing before; the last at least as long.
    if (k > 0) {
      const std::int64_t gap = f.at - frames[static_cast<std::size_t>(k - 1)].at;
      if (last)
        EXPECT_GE(gap, 16666);
      else
        EXPECT_EQ(gap, 16666);
    }
  }
  // Each shown sky is the one a single drawing makes at its date and time.
  for (int k = 0; k < drawings; ++k) {
    SCOPED_TRACE(std::string("drawing at ") + c.drawings[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(single_drawing(c.drawings[static_cast<std::size_t>(k)]) ==
                frames[static_cast<std::size_t>(k)].picture);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SteppingShown,
    ::testing::Values(StepCase{"twelve_hours_from_midsummer_midnight", "12", "2000-06-21T00:00",
                               {"2000-06-21T12:00", "2000-06-22T00:00", "2000-06-22T12:00",
                                "2000-06-23T00:00"}},
                      StepCase{"one_hour_over_new_year", "1", "2023-12-31T22:00",
                               {"2023-12-31T23:00", "2024-01-01T00:00", "2024-01-01T01:00"}}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

} // namespace
