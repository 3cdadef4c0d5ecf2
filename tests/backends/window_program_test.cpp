// hemelkam-main in a real window under Xvfb: a screenshot of the mode's pixels taken during
// automatic stepping is a complete drawing, equal above row 23 to the replay tool's single drawing
// at the date and time that its row 23 shows; stepping goes at about the display's rate (or the
// rate set); Ctrl+F5 saves the picture in the window's 4:3 shape; full screen without a window
// manager (and with one) fills the screen and, toggled back, gives the first picture again; the
// standard error holds only the program's own messages; the X server killed ends the program at once;
// under a limit of the address space the window draws without OpenGL. Timing is checked with wide
// margins only, and the stepping pace against the time the machine left the program.
#include <gtest/gtest.h>

#if defined(HK_WINDOW) && defined(HK_MAIN_PROGRAM) && defined(HK_REPLAY_PROGRAM)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backends/xvfb.h"
#include "support/sanitizers.h"
#include "platform/frames.h"
#include "platform/graphics.h"
#include "platform/png_io.h"

namespace {

using namespace std::chrono_literals;
using backends_test::Child;
using backends_test::demo_env;
using backends_test::XvfbWindow;

// EGA 640 x 350: the status rows are 14 pixels apart from the bottom; row 23 begins at 308.
constexpr int EGA_WIDTH = 640, EGA_HEIGHT = 350, ROW23_TOP = 308;

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
    return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

// Waits until the program has written the PNG (it may still be writing it when it appears).
bool wait_for_png(const std::string& path, Image& image, std::chrono::milliseconds limit = 10000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(path) && pc::read_png_rgb(path, image.w, image.h, image.rgb)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// The text of a status row of an EGA picture: each cell's lit pixels matched against the font.
std::string row_text(const Image& image, int top) {
  std::string text;
  for (int column = 0; column < 80; ++column) {
    std::uint8_t bits[8] = {};
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        if (image.pixel(column * 8 + c, top + r) != 0) bits[r] = static_cast<std::uint8_t>(bits[r] | (0x80 >> c));
    char found = '?';
    for (int code = 32; code < 127 && found == '?'; ++code) {
      const std::uint8_t* glyph = pc::font_rows(static_cast<std::uint8_t>(code));
      if (std::equal(glyph, glyph + 8, bits)) found = static_cast<char>(code);
    }
    text += found;
  }
  return text;
}

// Hours since 1 January 2000 of row 23's "dd/mm/yyyy    tijd hh:mm" (the civil calendar).
long hours_of(const std::string& row23) {
  const int day = std::stoi(row23.substr(26, 2)), month = std::stoi(row23.substr(29, 2));
  const int year = std::stoi(row23.substr(32, 4)), hour = std::stoi(row23.substr(45, 2));
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400, yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long days = era * 146097L + yoe * 365 + yoe / 4 - yoe / 100 + doy - 730425L;
  return days * 24 + hour;
}

// "YYYY-MM-DDTHH:MM" for the replay tool's clock, from row 23.
std::string clock_of(const std::string& row23) {
  return row23.substr(32, 4) + "-" + row23.substr(29, 2) + "-" + row23.substr(26, 2) + "T" +
         row23.substr(45, 5);
}

class MainInWindow : public XvfbWindow {
protected:
  // hemelkam-main on EGA with the stepping switch on and one hour per step, the latitude field
  // open; the given extra environment.
  void start_stepping_program(const std::vector<std::string>& env, bool read_errors = false) {
    std::vector<std::string> all = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "HEMELKAM_STEP_RATE"};
    all.insert(all.end(), env.begin(), env.end());
    ASSERT_TRUE(main.start({HK_MAIN_PROGRAM}, demo_env(all), dir.path.string(), read_errors, read_errors));
    ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(x("xdotool key 1 sleep 0.5 key x sleep 1"), 0);
    // Twelve Tabs to "automat stappen", Y, five Tabs to the hours per step.
    ASSERT_EQ(x("xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab y Tab Tab Tab "
                "Tab Tab 1 space"),
              0);
    std::this_thread::sleep_for(300ms);
  }

  // Ctrl+Shift+F5: the next screenshot file, as saved.
  Image mode_pixels(const std::string& keys_before = "") {
    ++shots;
    EXPECT_EQ(x("xdotool " + keys_before + " key ctrl+shift+F5"), 0);
    Image image;
    EXPECT_TRUE(wait_for_png(next_shot_name(), image)) << next_shot_name();
    return image;
  }

  // A stepping run from F1 to a space, with screenshots before, half a second into it and after
  // it. Its length is bounded by the test's own clock: it began after F1 was sent and before the
  // screenshot showed it running, and the space that ends it is sent run_for seconds after that
  // screenshot; so it lasted at least run_for and at most until the last screenshot came. The
  // stretch from that screenshot to the space (`steps_from_during` drawings) lasted at least
  // run_for; over it `held_s` is how long the machine held up the program and the X server (their
  // processor time and their waits for a processor), or run_for when it cannot be read.
  struct SteppedRun {
    Image before, during, after;
    long steps = 0, steps_from_during = 0;
    double shortest_s = 0, longest_s = 0, held_s = 0;
  };
  std::int64_t held_up_us() const {
    const std::int64_t program = backends_test::held_up_us(main.pid), server = backends_test::held_up_us(xvfb.pid);
    return program < 0 || server < 0 ? -1 : program + server;
  }
  SteppedRun stepped_run(const std::string& run_for = "0.5") {
    SteppedRun run;
    run.before = mode_pixels();
    const auto f1_sent = std::chrono::steady_clock::now();
    run.during = mode_pixels("key F1 sleep 0.5");
    const std::int64_t held_before = held_up_us();
    EXPECT_EQ(x("xdotool sleep " + run_for + " key space"), 0);
    const std::int64_t held_after = held_up_us();
    std::this_thread::sleep_for(300ms);
    run.after = mode_pixels();
    const auto seen_stopped = std::chrono::steady_clock::now();
    if (run.before.w != EGA_WIDTH || run.after.w != EGA_WIDTH) return run;
    run.steps = hours_of(row_text(run.after, ROW23_TOP)) - hours_of(row_text(run.before, ROW23_TOP));
    if (run.during.w == EGA_WIDTH)
      run.steps_from_during = hours_of(row_text(run.after, ROW23_TOP)) - hours_of(row_text(run.during, ROW23_TOP));
    run.shortest_s = std::stod(run_for);
    run.longest_s = std::chrono::duration<double>(seen_stopped - f1_sent).count();
    run.held_s = held_before < 0 || held_after < 0 ? run.shortest_s : (held_after - held_before) / 1e6;
    return run;
  }

  // Drawings at a rate of `rate` a second: never more than the run's longest length allows (a
  // late slot is caught up once); and the pace judged by what the program did with the time it
  // was given, not by the wall clock: the time of the stretch after the screenshot in which the
  // machine did not hold it up it spent asleep in the waits for its slots, so at least half of
  // that time's slots brought a drawing, however busy the machine.
  static void expect_rate(const SteppedRun& run, int rate) {
    EXPECT_LE(run.steps, static_cast<long>(rate * run.longest_s) + 2)
        << "in at most " << run.longest_s << " s";
    const double free_s = std::max(0.0, run.shortest_s - run.held_s);
    EXPECT_GE(run.steps_from_during, static_cast<long>(rate * free_s / 2))
        << "in at least " << run.shortest_s << " s, of which the machine held the program up " << run.held_s
        << " s";
    EXPECT_GE(run.steps, 1);
  }

  std::string next_shot_name() const {
    char name[32];
    std::snprintf(name, sizeof name, "hemelkam-%03d.png", shots);
    return dir.file(name);
  }

  Child main;
  int shots = 0;
};

TEST_F(MainInWindow, SteppedScreenshotIsACompleteDrawingAndTheRunGoesAtTheDisplayRate) {
  ASSERT_NO_FATAL_FAILURE(start_stepping_program({}));
  // Half a second into a run, a screenshot; half a second later a key ends the run.
  const SteppedRun run = stepped_run();
  const Image& during = run.during;
  ASSERT_EQ(run.before.w, EGA_WIDTH);
  ASSERT_EQ(run.before.h, EGA_HEIGHT);
  ASSERT_EQ(during.w, EGA_WIDTH);
  ASSERT_EQ(run.after.w, EGA_WIDTH);

  const std::string row23 = row_text(during, ROW23_TOP);
  EXPECT_EQ(row23.substr(73), "stappen") << row23;
  // The status word in cyan, every lit pixel of it.
  int lit = 0;
  for (int y = ROW23_TOP; y < ROW23_TOP + 8; ++y)
    for (int px = 73 * 8; px < EGA_WIDTH; ++px)
      if (const std::uint32_t p = during.pixel(px, y); p != 0) {
        ++lit;
        EXPECT_EQ(p, 0x00AAAAu) << px << "," << y;
      }
  EXPECT_GT(lit, 20);
  // About 60 drawings a second (Xvfb reports no refresh rate), never thousands.
  expect_rate(run, pc::DEFAULT_DISPLAY_RATE);

  // The screenshot's sky is the single drawing at its row 23's date and time.
  Child replay;
  ASSERT_TRUE(replay.start({HK_REPLAY_PROGRAM, "--program", "main", "--display", "ega", "--clock",
                            clock_of(row23), "--out", dir.path.string(), "1x{F1}{snap single}"},
                           {}, "", false));
  replay.wait_exit();
  Image single;
  ASSERT_TRUE(pc::read_png_rgb(dir.file("single.png"), single.w, single.h, single.rgb));
  ASSERT_EQ(single.w, EGA_WIDTH);
  const std::size_t picture_bytes = static_cast<std::size_t>(ROW23_TOP) * EGA_WIDTH * 3;
  EXPECT_TRUE(std::equal(single.rgb.begin(), single.rgb.begin() + static_cast<long>(picture_bytes),
                         during.rgb.begin()))
      << "the sky of " << clock_of(row23);

  // Ctrl+F5: the picture as the window shows it, 4:3 (the window is 640 x 480 on this screen).
  ++shots;
  ASSERT_EQ(x("xdotool key ctrl+F5"), 0);
  Image shown;
  ASSERT_TRUE(wait_for_png(next_shot_name(), shown));
  EXPECT_EQ(shown.w * 3, shown.h * 4);
  EXPECT_EQ(shown.w, 640);
}

TEST_F(MainInWindow, StepRateSettingSlowsTheRun) {
  ASSERT_NO_FATAL_FAILURE(start_stepping_program({"HEMELKAM_STEP_RATE=10"}));
  const SteppedRun run = stepped_run("1.5");
  ASSERT_EQ(run.during.w, EGA_WIDTH);
  EXPECT_EQ(row_text(run.during, ROW23_TOP).substr(73), "stappen");
  expect_rate(run, 10);
}

struct ManagerCase {
  const char* name;
  const char* window_manager; // started on the display first, or null
};

void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

class FullScreen : public MainInWindow, public ::testing::WithParamInterface<ManagerCase> {};

// Full screen covers the screen with the picture (its 4:3 area of 1024 x 768 is the whole
// screen), and back gives the window as it was, with a window manager and without one.
TEST_P(FullScreen, AndBackGivesTheFirstPicture) {
  const ManagerCase& c = GetParam();
  Child manager;
  if (c.window_manager) {
    if (backends_test::find_program(c.window_manager).empty())
      GTEST_SKIP() << c.window_manager << " is not installed";
    ASSERT_TRUE(manager.start({c.window_manager}, {"DISPLAY=" + display}, "", false));
    // Until the manager names itself on the root window.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (x("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'") != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << c.window_manager << " did not start";
      std::this_thread::sleep_for(50ms);
    }
  }
  ASSERT_NO_FATAL_FAILURE(start_stepping_program({}));
  // A run ended by a key; the program's own screenshot after it comes once it has taken the key.
  ASSERT_EQ(mode_pixels("key F1 sleep 0.3 key space").w, EGA_WIDTH);
  ASSERT_TRUE(settled_screenshot(dir.file("windowed.png")));
  const std::vector<std::uint8_t> windowed = shot;
  // Row 25 ends near the screen's bottom right ("minuten 0" in the last columns); the window
  // alone ends at 832 x 624, its frame a little further.
  const auto lit_beyond_the_window = [&] {
    for (int y = 700; y < shot_h; ++y)
      for (int px = 900; px < shot_w; ++px)
        if (pixel(px, y) != 0) return true;
    return false;
  };
  ASSERT_EQ(x("xdotool key alt+Return"), 0);
  EXPECT_TRUE(screenshot_until(dir.file("full.png"), lit_beyond_the_window));
  ASSERT_EQ(x("xdotool key alt+Return"), 0);
  EXPECT_TRUE(screenshot_until(dir.file("back.png"), [&] { return shot == windowed; }));
}

INSTANTIATE_TEST_SUITE_P(
    Managers, FullScreen,
    ::testing::Values(ManagerCase{"without_a_window_manager", nullptr}, ManagerCase{"openbox", "openbox"}),
    [](const ::testing::TestParamInfo<ManagerCase>& p) { return std::string(p.param.name); });

// Without a sound device the bell flashes the picture, and neither it nor the display libraries
// write anything on standard error; with a display that cannot be reached only the program's own
// message comes.
TEST_F(MainInWindow, StandardErrorHasOnlyTheProgramsOwnMessages) {
  Child quiet;
  ASSERT_TRUE(quiet.start({HK_MAIN_PROGRAM},
                          demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER", "AUDIODEV", "HEMELKAM_STEP_RATE"}),
                          dir.path.string(), true, true));
  ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
  std::this_thread::sleep_for(500ms);
  // "5-5" is no latitude: Tab rings the bell; End, and a key each for the picture and the
  // closing screen.
  ASSERT_EQ(x("xdotool key 1 sleep 0.5 key x sleep 1 key 5 minus 5 Tab sleep 0.5 key Escape Tab sleep 0.3 "
              "key End sleep 0.3 key x sleep 0.3 key x"),
            0);
  EXPECT_EQ(quiet.wait_exit(), 0);
  quiet.read_until("never written", 200ms);
  EXPECT_EQ(quiet.output, "");

  Child unreachable;
  ASSERT_TRUE(unreachable.start({HK_MAIN_PROGRAM},
                                demo_env({"DISPLAY=" + backends_test::display_that_does_not_exist(), "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                          "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}),
                                dir.path.string(), true, true));
  unreachable.wait_exit();
  unreachable.read_until("never written", 200ms);
  std::size_t start = 0;
  while (start < unreachable.output.size()) {
    const std::size_t end = unreachable.output.find('\n', start);
    const std::string line = unreachable.output.substr(start, end - start);
    EXPECT_EQ(line.rfind("hemelkam-main: ", 0), 0u) << line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  EXPECT_NE(unreachable.output, "");
}

// The X server goes away (a crash, a logout, a dropped ssh -X) while the program waits at the
// driver choice, or while it draws: it ends at once with its one line and exit code 1, instead of
// Xlib's raw message, or of spinning for ever in the window's close on the dead connection.
class DisplayLost : public MainInWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(DisplayLost, EndsTheProgramWithinASecond) {
  const bool drawing = GetParam();
  if (drawing) {
    ASSERT_NO_FATAL_FAILURE(start_stepping_program({}, true));
    ASSERT_EQ(x("xdotool key F1 sleep 0.5"), 0);
  } else {
    ASSERT_TRUE(main.start({HK_MAIN_PROGRAM}, demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}),
                           dir.path.string(), true, true));
    ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
  }
  xvfb.stop();
  const auto gone = std::chrono::steady_clock::now();
  // A second is the aim; the margin is for a loaded machine.
  EXPECT_EQ(main.wait_exit(5000ms), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - gone, 5s);
  main.read_until("never written", 200ms);
  EXPECT_EQ(main.output,
            "hemelkam-main: de verbinding met het beeldscherm is verbroken\n");
}

INSTANTIATE_TEST_SUITE_P(Moments, DisplayLost, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "UnderADrawing" : "UnderTheDriverChoice");
                         });

// Under a limit of the address space OpenGL's drivers may not start (Mesa's software rasteriser
// crashed the program creating a context only to ask whether it was drawn in software): the window
// draws with SDL's own renderer, says so in one line, and the program runs to its end.
TEST_F(MainInWindow, AddressSpaceLimitDrawsWithoutOpenGL) {
  if (test_support::ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  ASSERT_TRUE(main.start({"sh", "-c", std::string("ulimit -v 262144 && exec '") + HK_MAIN_PROGRAM + "'"},
                         demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "HEMELKAM_STEP_RATE"}),
                         dir.path.string(), true, true));
  ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(x("xdotool key 1 sleep 0.5 key x sleep 1 key F1 sleep 1 key End sleep 0.3 key x sleep 0.3 key x"), 0);
  EXPECT_EQ(main.wait_exit(), 0);
  main.read_until("never written", 200ms);
  EXPECT_EQ(main.output, "hemelkam-main: de adresruimte is beperkt tot 256 MiB; het venster tekent zonder OpenGL\n");
}

// Where no sound device opens the bell inverts the picture for about a tenth of a second: a
// screenshot of the window taken right after the bell shows the black sky white; the program's
// own pixels stay black, and a moment later so does the window.
TEST_F(MainInWindow, BellWithoutSoundFlashesThePicture) {
  ASSERT_TRUE(main.start({HK_MAIN_PROGRAM}, demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=none"}),
                         dir.path.string(), false));
  ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
  std::this_thread::sleep_for(500ms);
  // VGA; "5-5" is no latitude, so each Tab rings the bell and leaves the field open.
  ASSERT_EQ(x("xdotool key 2 sleep 0.5 key x sleep 1 key 5 minus 5 sleep 0.3"), 0);
  // Ctrl+F5 at once after the bell. The screenshot is taken at the window's next present, which
  // on a busy machine can come after the flash is over: the bell is rung again, a bounded number
  // of times, until a screenshot holds the flash. Each screenshot is written after its bell.
  bool flash_seen = false;
  for (int attempt = 0; attempt < 25 && !flash_seen; ++attempt) {
    ++shots;
    ASSERT_EQ(x("xdotool key Tab ctrl+F5"), 0);
    Image flashed;
    ASSERT_TRUE(wait_for_png(next_shot_name(), flashed)) << next_shot_name();
    ASSERT_EQ(flashed.w, 640);
    flash_seen = flashed.pixel(100, 100) == 0xFFFFFFu;
    if (!flash_seen) {
      EXPECT_EQ(flashed.pixel(100, 100), 0x000000u) << "neither the sky nor its flash";
    }
  }
  EXPECT_TRUE(flash_seen) << "no screenshot in " << shots << " bells showed the flash";
  // Half a second after the last bell (its screenshot is there) the flash is over.
  std::this_thread::sleep_for(500ms);
  const Image after = [&] {
    ++shots;
    EXPECT_EQ(x("xdotool key ctrl+F5"), 0);
    Image image;
    EXPECT_TRUE(wait_for_png(next_shot_name(), image)) << next_shot_name();
    return image;
  }();
  const Image own = mode_pixels();
  ASSERT_EQ(after.w, 640);
  ASSERT_EQ(own.w, 640);
  EXPECT_EQ(after.pixel(100, 100), 0x000000u);
  EXPECT_EQ(own.pixel(100, 100), 0x000000u);
}

// A real drag of the main button across the sky turns the view, and a notch of the wheel over it
// lengthens the focal length: the status rows under the next picture say so.
TEST_F(MainInWindow, DragAndWheelSteerTheViewFields) {
  ASSERT_TRUE(main.start({HK_MAIN_PROGRAM}, demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}),
                         dir.path.string(), false));
  ASSERT_EQ(x("timeout 10 xdotool search --sync --name Hemelkam"), 0);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(x("xdotool key 1 sleep 0.5 key x sleep 1 key F1 sleep 0.3"), 0);
  const Image before = mode_pixels();
  ASSERT_EQ(before.w, EGA_WIDTH);
  const std::string row24 = row_text(before, ROW23_TOP + 14);
  EXPECT_EQ(row24.substr(0, 36), "kijkrichting   180   kijkhoogte  45 ");
  // From the middle of the sky 80 pixels right and 60 up, in small moves: the camera turns left
  // and looks lower.
  ASSERT_EQ(x("xdotool search --name Hemelkam mousemove --window %1 400 250 sleep 0.2 "
              "mousedown 1 mousemove_relative 10 -5 mousemove_relative 30 -25 mousemove_relative 40 -30 "
              "sleep 0.2 mouseup 1 sleep 0.3"),
            0);
  const Image dragged = mode_pixels();
  ASSERT_EQ(dragged.w, EGA_WIDTH);
  const std::string view = row_text(dragged, ROW23_TOP + 14);
  const int direction = std::stoi(view.substr(15, 3)), height = std::stoi(view.substr(33, 3));
  EXPECT_LT(direction, 180) << view;
  EXPECT_LT(height, 45) << view;
  EXPECT_EQ(row_text(dragged, ROW23_TOP).substr(67, 5), "12   ");
  // One notch away from the user: 12 mm becomes 15 mm.
  ASSERT_EQ(x("xdotool search --name Hemelkam mousemove --window %1 400 250 click 4 sleep 0.3"), 0);
  const Image zoomed = mode_pixels();
  ASSERT_EQ(zoomed.w, EGA_WIDTH);
  EXPECT_EQ(row_text(zoomed, ROW23_TOP).substr(67, 5), "15   ");
  ASSERT_EQ(x("xdotool key End sleep 0.3 key x sleep 0.3 key x"), 0);
  EXPECT_EQ(main.wait_exit(), 0);
}

} // namespace

#endif
