// Complete frames and paced stepping: what an interactive output is given to show, and when, on a
// clock the test moves itself. A stepping run is imitated the way the program makes one on two
// pages: the status word on the page on view, the new picture on the hidden page (taking time),
// the flip, "klaar", a test for a key, the date under the new picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/backend.h"
#include "platform/frames.h"

namespace {

constexpr int STATUS_X = 0, DATE_X = 1, PICTURE_FIRST_X = 2, ROW = 10;
constexpr int STAPPEN = 3, KLAAR = 2;

// A drawing's colour: 4..15, never one of the status colours.
int colour_of(int drawing) { return 4 + drawing % 12; }

struct Shown {
  std::int64_t at;
  int status, date;
  std::vector<int> picture;
};

struct FakeOutput {
  std::int64_t now = 0;
  int waits = 0;
  std::vector<Shown> shown;
};

FakeOutput out;

std::int64_t fake_now() { return out.now; }
void fake_wait(std::int64_t when) {
  ++out.waits;
  if (when > out.now) out.now = when;
}
void fake_present() {
  const pc::GraphicsView v = pc::graphics_view();
  Shown s{out.now, 0, 0, {}};
  if (v.graphics_mode) {
    const std::uint8_t* row = v.visual + static_cast<std::size_t>(ROW) * v.width;
    s.status = row[STATUS_X];
    s.date = row[DATE_X];
    for (int x = PICTURE_FIRST_X; x < PICTURE_FIRST_X + 8; ++x) s.picture.push_back(row[x]);
  }
  out.shown.push_back(s);
}

const pc::FrameOutput FAKE = {fake_now, fake_wait, fake_present};

class Frames : public ::testing::Test {
protected:
  // Two pages; the tests for a key find none.
  void SetUp() override {
    fresh_layer(pc::Adapter::Vga, "{idle 10000}");
    int driver = pc::VGA, mode = pc::VGAMED;
    pc::initgraph(driver, mode, "");
    ASSERT_EQ(pc::graphresult(), pc::grOk);
    out = FakeOutput{};
  }
  void TearDown() override { pc::install_frame_output(nullptr, 0, 0); }

  void install(int display_rate, int step_rate) { pc::install_frame_output(&FAKE, display_rate, step_rate); }

  // One stepped drawing, taking draw_us of the clock in the middle of the picture.
  void stepped_drawing(int n, std::int64_t draw_us) {
    pc::putpixel(STATUS_X, ROW, STAPPEN);
    const int shown = pc::graphics_view().visual_page;
    pc::setvisualpage(shown);
    pc::setactivepage(1 - shown);
    pc::cleardevice();
    pc::putpixel(DATE_X, ROW, colour_of(n - 1)); // the row buffers still hold the date before
    for (int i = 0; i < 4; ++i) pc::putpixel(PICTURE_FIRST_X + i, ROW, colour_of(n));
    out.now += draw_us;
    for (int i = 4; i < 8; ++i) pc::putpixel(PICTURE_FIRST_X + i, ROW, colour_of(n));
    pc::setvisualpage(1 - shown);
    pc::setactivepage(1 - shown);
    pc::putpixel(STATUS_X, ROW, KLAAR);
    EXPECT_FALSE(pc::keypressed());
    pc::putpixel(DATE_X, ROW, colour_of(n));
  }

  void expect_complete(const Shown& s, int drawing, int status) {
    EXPECT_EQ(s.status, status);
    EXPECT_EQ(s.date, colour_of(drawing)) << "the date under drawing " << drawing;
    EXPECT_EQ(s.picture, std::vector<int>(8, colour_of(drawing))) << "drawing " << drawing;
  }
};

struct PaceCase {
  const char* name;
  int display_rate, step_rate;
  std::int64_t draw_us;
  std::int64_t interval_us; // between two stepped pictures
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class SteppingPace : public Frames, public ::testing::WithParamInterface<PaceCase> {};

// Every stepped drawing is shown once, complete (the picture, its date and "stappen"), one slot
// after the one before; the last one when the program then waits for a key.
TEST_P(SteppingPace, EveryDrawingShownCompleteOncePerInterval) {
  const PaceCase& c = GetParam();
  install(c.display_rate, c.step_rate);
  stepped_drawing(0, 0);
  out.shown.clear();
  const std::int64_t start = out.now;
  constexpr int DRAWINGS = 30;
  for (int n = 1; n <= DRAWINGS; ++n) stepped_drawing(n, c.draw_us);
  ASSERT_EQ(out.shown.size(), static_cast<std::size_t>(DRAWINGS));
  for (int k = 0; k < DRAWINGS; ++k) {
    SCOPED_TRACE("present " + std::to_string(k));
    expect_complete(out.shown[k], k, STAPPEN);
    if (k >= 2) {
      EXPECT_EQ(out.shown[k].at - out.shown[k - 1].at, c.interval_us);
    }
  }
  EXPECT_LE(out.now - start, DRAWINGS * std::max(c.interval_us, c.draw_us) + c.interval_us);

  // The key that ends the run: the last drawing, "klaar  " under it, one display frame later.
  const std::int64_t before = out.shown.back().at;
  pc::frame_program_waits(pc::view_stamp());
  ASSERT_EQ(out.shown.size(), static_cast<std::size_t>(DRAWINGS + 1));
  expect_complete(out.shown.back(), DRAWINGS, KLAAR);
  EXPECT_GE(out.shown.back().at - before, 1'000'000 / (c.display_rate > 0 ? c.display_rate : 60));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SteppingPace,
    ::testing::Values(PaceCase{"display_rate", 60, 60, 60, 16666},
                      PaceCase{"no_rate_reported", 0, 0, 60, 16666},
                      PaceCase{"slowed_to_10", 60, 10, 60, 100000},
                      PaceCase{"fast_display_144", 144, 144, 60, 6944},
                      PaceCase{"step_rate_above_display", 60, 500, 60, 16666},
                      // A drawing slower than a frame: shown as soon as it is done, no waits.
                      PaceCase{"drawing_slower_than_a_frame", 60, 60, 30000, 30000}),
    [](const ::testing::TestParamInfo<PaceCase>& p) { return std::string(p.param.name); });

enum class Before { WaitingKey, KeyWaitedFor, Rest };

struct SingleFlipCase {
  const char* name;
  Before before;      // what the program did before the drawing
  const char* script; // the keys there are to wait for
};

void PrintTo(const SingleFlipCase& c, std::ostream* os) { *os << c.name; }

class SingleDrawingAtASlowStepRate : public Frames, public ::testing::WithParamInterface<SingleFlipCase> {};

// A drawing asked for by a key is shown one display frame after the picture before at the
// latest, whatever the stepping rate; only flips that follow one another wait for step slots.
TEST_P(SingleDrawingAtASlowStepRate, IsShownWithinADisplayFrame) {
  fresh_layer(pc::Adapter::Vga, GetParam().script);
  int driver = pc::VGA, mode = pc::VGAMED;
  pc::initgraph(driver, mode, "");
  install(60, 1);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("drawing " + std::to_string(n));
    switch (GetParam().before) {
    case Before::WaitingKey: // taken at once: the program does not wait
      ASSERT_TRUE(pc::push_key({'k', 0}));
      EXPECT_EQ(pc::read_key(), 'k');
      break;
    case Before::KeyWaitedFor: pc::read_key(); break;
    case Before::Rest: pc::idle_wait(1); break;
    }
    const std::int64_t key_at = out.now;
    out.shown.clear();
    stepped_drawing(n, 50);
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_LE(out.shown[0].at - key_at, 16666 + 50);
    out.now += 200'000;
  }
  // Without a key between them the flips are a stepping run again, one a second.
  out.shown.clear();
  stepped_drawing(3, 50);
  stepped_drawing(4, 50);
  ASSERT_EQ(out.shown.size(), 2u);
  EXPECT_EQ(out.shown[1].at - out.shown[0].at, 1'000'000);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SingleDrawingAtASlowStepRate,
    ::testing::Values(SingleFlipCase{"key_already_waiting", Before::WaitingKey, "{idle 10000}"},
                      SingleFlipCase{"key_waited_for", Before::KeyWaitedFor, "a{idle 100}b{idle 100}c{idle 100}"},
                      SingleFlipCase{"rest", Before::Rest, "{idle 10000}"}),
    [](const ::testing::TestParamInfo<SingleFlipCase>& p) { return std::string(p.param.name); });

// A rest longer than a slot does not bring a burst of quick presents afterwards.
TEST_F(Frames, AfterAPauseTheSlotsStartAgainFromNow) {
  install(60, 60);
  for (int n = 0; n < 3; ++n) stepped_drawing(n, 50);
  out.now += 5'000'000;
  const std::int64_t resumed = out.now;
  out.shown.clear();
  for (int n = 3; n < 8; ++n) stepped_drawing(n, 50);
  ASSERT_EQ(out.shown.size(), 5u);
  EXPECT_EQ(out.shown[0].at, resumed); // no wait: long after the last slot
  for (std::size_t k = 1; k < out.shown.size(); ++k) EXPECT_EQ(out.shown[k].at - out.shown[k - 1].at, 16666);
}

// The program waiting shows what changed, one display frame after the picture before at the
// soonest; nothing changed, nothing is presented; a test for a key never presents.
TEST_F(Frames, WaitsShowChangesAndNothingElse) {
  install(60, 60);
  pc::putpixel(DATE_X, ROW, 9);
  out.now = 1000;
  pc::frame_program_waits(pc::view_stamp());
  ASSERT_EQ(out.shown.size(), 1u);
  EXPECT_EQ(out.shown[0].at, 1000);
  EXPECT_EQ(out.shown[0].date, 9);

  pc::frame_program_waits(pc::view_stamp());
  out.now += 40'000;
  pc::frame_program_waits(pc::view_stamp());
  EXPECT_EQ(out.shown.size(), 1u);

  pc::putpixel(DATE_X, ROW, 10);
  EXPECT_FALSE(pc::keypressed());
  EXPECT_EQ(out.shown.size(), 1u);
  pc::frame_program_waits(pc::view_stamp());
  ASSERT_EQ(out.shown.size(), 2u);
  EXPECT_EQ(out.shown[1].date, 10);

  pc::putpixel(DATE_X, ROW, 11);
  out.now += 1000;
  pc::frame_program_waits(pc::view_stamp());
  ASSERT_EQ(out.shown.size(), 3u);
  EXPECT_EQ(out.shown[2].at - out.shown[1].at, 16666);
}

// The blocking key read and the rest between clock readings are such waits. Drawing moving off
// the page on view finishes that page, and so does bringing a page on view that is not drawn on;
// coming back to the page on view does not.
TEST_F(Frames, KeyReadRestAndPageMoves) {
  fresh_layer(pc::Adapter::Vga, "a");
  int driver = pc::VGA, mode = pc::VGAMED;
  pc::initgraph(driver, mode, "");
  install(60, 60);
  pc::putpixel(DATE_X, ROW, 5);
  EXPECT_EQ(pc::readkey(), 'a');
  ASSERT_EQ(out.shown.size(), 1u);
  EXPECT_EQ(out.shown[0].date, 5);
  pc::idle_wait(1);
  EXPECT_EQ(out.shown.size(), 1u);
  pc::putpixel(DATE_X, ROW, 6);
  pc::idle_wait(1);
  ASSERT_EQ(out.shown.size(), 2u);
  EXPECT_EQ(out.shown[1].date, 6);

  pc::setactivepage(1);
  ASSERT_EQ(out.shown.size(), 3u);
  EXPECT_EQ(out.shown[2].date, 6);
  pc::putpixel(DATE_X, ROW, 7);
  pc::setactivepage(0);
  pc::putpixel(DATE_X, ROW, 8);
  pc::setactivepage(0);
  pc::setvisualpage(0);
  EXPECT_EQ(out.shown.size(), 3u);
  pc::setvisualpage(1);
  ASSERT_EQ(out.shown.size(), 4u);
  EXPECT_EQ(out.shown[3].date, 7);
}

TEST_F(Frames, WithoutAnOutputNothingWaits) {
  pc::install_frame_output(nullptr, 60, 60);
  for (int n = 0; n < 100; ++n) stepped_drawing(n, 10);
  pc::frame_program_waits(pc::view_stamp());
  EXPECT_EQ(out.waits, 0);
  EXPECT_TRUE(out.shown.empty());
  EXPECT_EQ(out.now, 1000);
}

TEST_F(Frames, TextScreenChangesAreShownAtAWait) {
  pc::restorecrtmode();
  install(60, 60);
  pc::frame_program_waits(pc::view_stamp());
  ASSERT_EQ(out.shown.size(), 1u);
  pc::write("x");
  out.now += 100'000;
  pc::frame_program_waits(pc::view_stamp());
  EXPECT_EQ(out.shown.size(), 2u);
  pc::frame_program_waits(pc::view_stamp());
  EXPECT_EQ(out.shown.size(), 2u);
}

struct RateCase {
  const char* name;
  const char* value;
  int display_rate;
  int rate;
  bool warns;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class StepRateSetting : public ::testing::TestWithParam<RateCase> {};

TEST_P(StepRateSetting, WholeNumbersInRangeOthersBroughtIntoItWithOneLine) {
  const RateCase& c = GetParam();
  std::string warning;
  EXPECT_EQ(pc::step_rate_from_setting(c.value, c.display_rate, warning), c.rate);
  if (c.warns) {
    EXPECT_EQ(warning.rfind(std::string("HEMELKAM_STEP_RATE=") + c.value + ": ", 0), 0u) << warning;
    EXPECT_NE(warning.find(std::to_string(c.rate)), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos);
  } else {
    EXPECT_EQ(warning, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, StepRateSetting,
    ::testing::Values(RateCase{"unset", nullptr, 60, 60, false}, RateCase{"empty", "", 60, 60, false},
                      RateCase{"slower", "12", 60, 12, false}, RateCase{"one", "1", 60, 1, false},
                      RateCase{"the_display_rate", "60", 60, 60, false},
                      RateCase{"fast_display", "100", 144, 100, false},
                      RateCase{"no_display_rate", "75", 0, 60, true},
                      RateCase{"zero", "0", 60, 1, true}, RateCase{"negative", "-5", 60, 1, true},
                      RateCase{"above_the_display", "61", 60, 60, true},
                      RateCase{"huge", "99999999999999999999999", 60, 60, true},
                      RateCase{"hugely_negative", "-99999999999999999999999", 60, 1, true},
                      RateCase{"words", "fast", 60, 60, true}, RateCase{"trailing", "30fps", 60, 60, true},
                      // A fraction is rounded, then held in range.
                      RateCase{"fraction", "2.5", 60, 3, true}, RateCase{"fraction_down", "2.4", 60, 2, true},
                      RateCase{"fraction_below_one", "0.4", 60, 1, true},
                      RateCase{"fraction_above_the_display", "60.5", 60, 60, true},
                      RateCase{"fraction_at_the_display", "59.6", 60, 60, true}),
    [](const ::testing::TestParamInfo<RateCase>& p) { return std::string(p.param.name); });

} // namespace
