// The window backend: its key table, the text screen's pixels, and the real window under Xvfb
// (keys typed with xdotool, screenshots compared).
#include <gtest/gtest.h>

#ifdef HK_WINDOW

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "backends/scratch.h"
#include "backends/xvfb.h"
#include "platform/backends/sdl_window.h"
#include "platform/console.h"
#include "platform/png_io.h"
#include "platform/render.h"

namespace {

using namespace std::chrono_literals;
using backends_test::find_program;
using backends_test::Child;
using backends_test::demo_env;
using backends_test::display_that_does_not_exist;
using backends_test::ScratchDir;
using backends_test::XvfbWindow;
using pc::WindowKeyAction;

// The window system's key codes: a character's code, or the key's USB usage number with bit 30
// set for keys without one.
constexpr std::int32_t usb(int usage) { return usage | (1 << 30); }
constexpr std::int32_t RETURN = '\r', ESCAPE = 27, BACKSPACE = 8, TAB = 9, DELETE = 127, SPACE = ' ';
constexpr std::int32_t F1 = usb(58), F5 = usb(62), F10 = usb(67), F11 = usb(68), F12 = usb(69);
constexpr std::int32_t INSERT = usb(73), HOME = usb(74), PAGEUP = usb(75), END = usb(77),
                       PAGEDOWN = usb(78), RIGHT = usb(79), LEFT = usb(80), DOWN = usb(81), UP = usb(82);
constexpr std::int32_t KP_ENTER = usb(88), KP_1 = usb(89), KP_2 = usb(90), KP_3 = usb(91),
                       KP_4 = usb(92), KP_5 = usb(93), KP_6 = usb(94), KP_7 = usb(95), KP_8 = usb(96),
                       KP_9 = usb(97), KP_0 = usb(98), KP_PERIOD = usb(99), KP_PLUS = usb(87);

constexpr unsigned NONE = 0, SHIFT = pc::WINDOW_SHIFT, CTRL = pc::WINDOW_CTRL, ALT = pc::WINDOW_ALT,
                   NUM = pc::WINDOW_NUM_LOCK;

struct KeyCase {
  const char* name;
  std::int32_t keycode;
  unsigned modifiers;
  WindowKeyAction action;
  int code; // read_key code: character, or 128 + scan code
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, TranslateToTheirKey) {
  const KeyCase& c = GetParam();
  const pc::WindowKeyResult r = pc::window_translate_key(c.keycode, c.modifiers);
  EXPECT_EQ(static_cast<int>(r.action), static_cast<int>(c.action));
  if (c.action == WindowKeyAction::Deliver) {
    EXPECT_EQ(r.key.ch ? r.key.ch : 128 + r.key.scan, c.code);
  }
}

constexpr WindowKeyAction KEY = WindowKeyAction::Deliver, NOTHING = WindowKeyAction::None;

INSTANTIATE_TEST_SUITE_P(
    Table, WindowKeys,
    ::testing::Values(
        KeyCase{"F1", F1, NONE, KEY, 187}, KeyCase{"F5", F5, NONE, KEY, 191},
        KeyCase{"F10", F10, NONE, KEY, 196}, KeyCase{"ShiftF1", F1, SHIFT, KEY, 187},
        KeyCase{"Up", UP, NONE, KEY, 200}, KeyCase{"Down", DOWN, NONE, KEY, 208},
        KeyCase{"Left", LEFT, NONE, KEY, 203}, KeyCase{"Right", RIGHT, NONE, KEY, 205},
        KeyCase{"Home", HOME, NONE, KEY, 199}, KeyCase{"End", END, NONE, KEY, 207},
        KeyCase{"PgUp", PAGEUP, NONE, KEY, 201}, KeyCase{"PgDn", PAGEDOWN, NONE, KEY, 209},
        KeyCase{"Ins", INSERT, NONE, KEY, 210}, KeyCase{"Del", DELETE, NONE, KEY, 211},
        KeyCase{"Tab", TAB, NONE, KEY, 9}, KeyCase{"ShiftTab", TAB, SHIFT, KEY, 143},
        KeyCase{"Enter", RETURN, NONE, KEY, 13}, KeyCase{"KeypadEnter", KP_ENTER, NUM, KEY, 13},
        KeyCase{"Esc", ESCAPE, NONE, KEY, 27}, KeyCase{"Backspace", BACKSPACE, NONE, KEY, 8},
        // The keypad without NumLock: the cursor block.
        KeyCase{"Kp8", KP_8, NONE, KEY, 200}, KeyCase{"Kp2", KP_2, NONE, KEY, 208},
        KeyCase{"Kp4", KP_4, NONE, KEY, 203}, KeyCase{"Kp6", KP_6, NONE, KEY, 205},
        KeyCase{"Kp7", KP_7, NONE, KEY, 199}, KeyCase{"Kp1", KP_1, NONE, KEY, 207},
        KeyCase{"Kp9", KP_9, NONE, KEY, 201}, KeyCase{"Kp3", KP_3, NONE, KEY, 209},
        KeyCase{"Kp0", KP_0, NONE, KEY, 210}, KeyCase{"KpPeriod", KP_PERIOD, NONE, KEY, 211},
        // With NumLock, and keys that give a character: the text input brings them.
        KeyCase{"Kp8NumLock", KP_8, NUM, NOTHING, 0}, KeyCase{"Kp5", KP_5, NONE, NOTHING, 0},
        KeyCase{"KpPlus", KP_PLUS, NONE, NOTHING, 0}, KeyCase{"LetterA", 'a', NONE, NOTHING, 0},
        KeyCase{"Space", SPACE, NONE, NOTHING, 0}, KeyCase{"F12", F12, NONE, NOTHING, 0},
        // The window's own keys never reach the program.
        KeyCase{"AltEnter", RETURN, ALT, WindowKeyAction::ToggleFullScreen, 0},
        KeyCase{"AltKeypadEnter", KP_ENTER, ALT, WindowKeyAction::ToggleFullScreen, 0},
        KeyCase{"F11", F11, NONE, WindowKeyAction::ToggleFullScreen, 0},
        KeyCase{"CtrlF5", F5, CTRL, WindowKeyAction::SaveScreen, 0},
        KeyCase{"CtrlShiftF5", F5, CTRL | SHIFT, WindowKeyAction::SaveModePixels, 0},
        KeyCase{"ShiftF5", F5, SHIFT, KEY, 191}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST(WindowConvert, TextScreenHasThePixelsOfTheRenderedScreenAndTheCursorUnderline) {
  // Every character but the control codes that act, in every colour pair.
  pc::reset_console();
  for (int i = 0; i < pc::TEXT_ROWS * pc::TEXT_COLUMNS - 1; ++i) {
    const int ch = i % 256;
    if (ch == 7 || ch == 8 || ch == 10 || ch == 13) continue;
    pc::gotoxy(i % pc::TEXT_COLUMNS + 1, i / pc::TEXT_COLUMNS + 1);
    pc::textcolor(i % 16);
    pc::textbackground((i / 16) % 8);
    pc::write(std::string(1, static_cast<char>(ch)));
  }
  pc::gotoxy(5, 3);
  const pc::ConsoleView view = pc::console_view();
  std::vector<std::uint32_t> pixels(640 * 400);
  pc::window_convert_text(view, false, pixels.data(), 640);
  const pc::RgbImage expected = pc::render_text_screen();
  ASSERT_EQ(expected.width, 640);
  ASSERT_EQ(expected.height, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
      const std::uint32_t want = 0xFF000000u | std::uint32_t(expected.rgb[i]) << 16 |
                                 std::uint32_t(expected.rgb[i + 1]) << 8 | expected.rgb[i + 2];
      ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 640 + x], want) << "first difference at " << x << "," << y;
    }

  // The cursor: lines 13 and 14 of its cell, in the cell's foreground colour, and nothing else.
  std::vector<std::uint32_t> with_cursor(640 * 400);
  pc::window_convert_text(view, true, with_cursor.data(), 640);
  const pc::TextCell under = view.cells[2 * pc::TEXT_COLUMNS + 4];
  const pc::RGB63 c = pc::text_colours()[under.attr & 15];
  const std::uint32_t fg = 0xFF000000u | std::uint32_t(pc::level_63_to_255(c.r)) << 16 |
                           std::uint32_t(pc::level_63_to_255(c.g)) << 8 | pc::level_63_to_255(c.b);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
      const bool underline = x / 8 == 4 && (y == 2 * 16 + 13 || y == 2 * 16 + 14);
      ASSERT_EQ(with_cursor[i], underline ? fg : pixels[i]) << x << "," << y;
    }
  pc::reset_console();
}

// ---- The real window under Xvfb ------------------------------------------------------------

TEST_F(XvfbWindow, OpensShowsTextAndVgaTakesKeysAndSavesTheScreen) {
  Child demo;
  ASSERT_TRUE(demo.start({HK_WINDOW_DEMO}, demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}),
                         dir.path.string(), true));
  ASSERT_TRUE(demo.read_until("ready text")) << demo.output;
  ASSERT_EQ(x("xdotool mousemove 0 0"), 0);

  // 1024 x 768 screen: a 640 x 480 window in the middle at (192, 144). The text screen is drawn
  // in the full 4:3 area (a whole factor would lose columns): 8 x 16 cells at 1.2 lines a line.
  ASSERT_TRUE(screenshot_until(dir.file("text.png"), [&] { return pixel(192 + 500, 144 + 60) == 0x0000AAu; }));
  ASSERT_EQ(shot_w, 1024);
  EXPECT_EQ(pixel(192 + 500, 144 + 60), 0x0000AAu);  // blue background
  EXPECT_EQ(pixel(192 + 100, 144 + 9 * 19 + 10), 0xAA0000u); // red band on row 10
  EXPECT_EQ(pixel(192 + 400, 144 + 9 * 19 + 10), 0x0000AAu); // band ends at column 40
  EXPECT_EQ(pixel(100, 100), 0x000000u); // outside the window

  ASSERT_EQ(x("xdotool key x"), 0);
  ASSERT_TRUE(demo.read_until("ready graphics")) << demo.output;
  ASSERT_TRUE(screenshot_until(dir.file("vga.png"), [&] { return pixel(192 + 10, 144 + 10) == 0xAA0000u; }));
  // VGA 640 x 480 one to one: the red block (10..109, 10..59), the orange one through the
  // changed palette entry (300..399, 100..149), black around them.
  EXPECT_EQ(pixel(192 + 10, 144 + 10), 0xAA0000u);
  EXPECT_EQ(pixel(192 + 109, 144 + 59), 0xAA0000u);
  EXPECT_EQ(pixel(192 + 110, 144 + 59), 0x000000u);
  EXPECT_EQ(pixel(192 + 9, 144 + 10), 0x000000u);
  EXPECT_EQ(pixel(192 + 300, 144 + 100), 0xFF8200u);
  EXPECT_EQ(pixel(192 + 399, 144 + 149), 0xFF8200u);
  EXPECT_EQ(pixel(192 + 400, 144 + 149), 0x000000u);

  // Keys: characters from text input (é through the keyboard map), the keypad without NumLock
  // as the cursor block, and the window's own keys that never reach the program.
  ASSERT_EQ(x("xdotool key a"), 0);
  ASSERT_TRUE(demo.read_until("key 97")) << demo.output;
  // xdotool types é by mapping a spare key code for a moment; on a busy machine the window may
  // read the key after the mapping is gone and get no character. Such a lost press is typed again
  // (an unmapped key gives the program nothing, so nothing arrives twice).
  bool accent_arrived = false;
  for (int attempt = 0; attempt < 4 && !accent_arrived; ++attempt) {
    ASSERT_EQ(x("xdotool type --delay 100 'é'"), 0);
    accent_arrived = demo.read_until("key 130", 2000ms);
  }
  ASSERT_TRUE(accent_arrived) << demo.output;
  ASSERT_EQ(x("xdotool key Up KP_Up KP_Home F1 shift+Tab BackSpace Return alt+Return F11 ctrl+F5 "
              "Delete Escape"),
            0);
  EXPECT_EQ(demo.wait_exit(), 0);
  demo.read_until("key 27");
  EXPECT_EQ(demo.output, "ready text\nkey 120\nready graphics\nkey 97\nkey 130\nkey 200\nkey 200\n"
                         "key 199\nkey 187\nkey 143\nkey 8\nkey 13\nkey 211\nkey 27\n");

  // Ctrl+F5 saved the VGA picture unscaled in the current folder.
  int w = 0, h = 0;
  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(pc::read_png_rgb(dir.file("hemelkam-001.png"), w, h, saved));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  const std::size_t orange = (static_cast<std::size_t>(120) * 640 + 350) * 3;
  EXPECT_EQ(saved[orange], 0xFF);
  EXPECT_EQ(saved[orange + 1], 0x82);
  EXPECT_EQ(saved[orange + 2], 0x00);
}

// SDL wakes a waiting window by sending it an event over a second connection; the last one before
// the window closes can reach the server after the window has gone, and its BadWindow report
// used to end the program at shutdown with code 1 (and, through the exit handler closing the
// window a second time, a crash). Such a report is taken quietly.
TEST_F(XvfbWindow, EventToAGoneWindowDoesNotEndTheProgram) {
  Child demo;
  ASSERT_TRUE(demo.start({HK_WINDOW_DEMO}, demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}),
                         dir.path.string(), true));
  ASSERT_TRUE(demo.read_until("ready text")) << demo.output;
  ASSERT_EQ(x("xdotool key x"), 0);
  ASSERT_TRUE(demo.read_until("ready graphics")) << demo.output;
  ASSERT_EQ(x("xdotool key g"), 0);
  ASSERT_TRUE(demo.read_until("sent")) << demo.output;
  ASSERT_EQ(x("xdotool key Escape"), 0);
  EXPECT_EQ(demo.wait_exit(), 0);
  demo.read_until("key 27");
  EXPECT_EQ(demo.output, "ready text\nkey 120\nready graphics\nkey 103\nsent\nkey 27\n");
}

struct FolderCase {
  const char* name;
  const char* user_dirs; // the user's folder settings, or null
  const char* saved_in;  // below the home folder
  bool read_only_current; // the current folder is there but cannot be written (else it is gone)
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotFolder : public XvfbWindow, public ::testing::WithParamInterface<FolderCase> {};

// The current folder is gone, or cannot be written: Ctrl+F5 saves into the pictures folder, one
// number after another.
TEST_P(ScreenshotFolder, WhenTheCurrentFolderCannotBeWritten) {
  const FolderCase& c = GetParam();
  const std::filesystem::path home = dir.path / "home";
  // A file system that takes no new files, whoever asks.
  const std::filesystem::path work = c.read_only_current ? std::filesystem::path("/proc") : dir.path / "work";
  std::filesystem::create_directories(home / "Pictures");
  std::filesystem::create_directories(home / "Afbeeldingen");
  std::filesystem::create_directories(home / ".config");
  if (!c.read_only_current) std::filesystem::create_directories(work);
  if (c.user_dirs) backends_test::write_file((home / ".config" / "user-dirs.dirs").string(), c.user_dirs);
  Child demo;
  ASSERT_TRUE(demo.start({HK_WINDOW_DEMO},
                         demo_env({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "HOME=" + home.string(),
                                   "XDG_CONFIG_HOME"}),
                         work.string(), true));
  ASSERT_TRUE(demo.read_until("ready text")) << demo.output;
  if (!c.read_only_current) std::filesystem::remove(work);
  ASSERT_EQ(x("xdotool key x"), 0);
  ASSERT_TRUE(demo.read_until("ready graphics")) << demo.output;
  for (const char* name : {"hemelkam-001.png", "hemelkam-002.png"}) {
    ASSERT_EQ(x("xdotool key ctrl+F5"), 0);
    const std::filesystem::path saved = home / c.saved_in / name;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    bool found = false;
    for (int attempt = 0; attempt < 100 && !found; ++attempt) {
      found = std::filesystem::exists(saved) && pc::read_png_rgb(saved.string(), w, h, rgb);
      if (!found) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(found) << saved;
    EXPECT_EQ(w, 640);
  }
  ASSERT_EQ(x("xdotool key Escape"), 0);
  EXPECT_EQ(demo.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ScreenshotFolder,
    ::testing::Values(FolderCase{"pictures_in_home", nullptr, "Pictures", false},
                      FolderCase{"the_user_folder_setting",
                                 "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Afbeeldingen\"\n",
                                 "Afbeeldingen", false},
                      FolderCase{"current_folder_read_only", nullptr, "Pictures", true}),
    [](const ::testing::TestParamInfo<FolderCase>& p) { return std::string(p.param.name); });

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> (*env)();
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class WindowWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WindowWithoutDisplay, NoDisplayMeansNoWindow) {
  ScratchDir dir;
  Child demo;
  ASSERT_TRUE(demo.start({HK_WINDOW_DEMO}, demo_env(GetParam().env()), dir.path.string(), true));
  EXPECT_EQ(demo.wait_exit(), 77); // the demo's exit code when window_backend_install fails
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowWithoutDisplay,
    ::testing::Values(
        NoDisplayCase{"Unset",
                      [] { return std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}; }},
        NoDisplayCase{"DoesNotExist",
                      [] {
                        const std::string display = display_that_does_not_exist();
                        return std::vector<std::string>{"DISPLAY=" + display,
                                                        "WAYLAND_DISPLAY=hk-none" + display.substr(1),
                                                        "SDL_VIDEODRIVER"};
                      }}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& p) { return std::string(p.param.name); });

} // namespace

#endif
