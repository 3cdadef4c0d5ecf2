// The web backend on emscripten: the visual page (or the text console, with its blinking cursor)
// as RGBA pixels of the mode's own size, handed to the page at most once per display frame; keys
// from the page's key events through one table; steps typed from links and the key bar queued and
// fed one at a time, as the replay tool feeds a script's; waits through the page, which suspends
// the program until input arrives.
#include "platform/backends/web.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frames.h"
#include "platform/graphics.h"
#include "platform/picture_scale.h"
#include "platform/pointer.h"
#include "platform/printer.h"
#include "platform/render.h"

// The page's side (web/library.js).
extern "C" {
void hk_web_present(const std::uint32_t* pixels, int width, int height);
void hk_web_wait(int milliseconds, int waiting_for_key);
void hk_web_next_frame();
void hk_web_ended(int code);
void hk_web_beep();
void hk_web_bell(int tone_hz, int tone_ms, int visible_ms);
void hk_web_clock(int* parts);
void hk_web_start_clock(int year, int month, int day, int hour, int minute, int second);
void hk_web_printer_device(const char* path);
void hk_web_print_done();
}

namespace pc {

const char* const WEB_PRINTER_DEVICE = "/dev/printer";

namespace {

// The longest the program sleeps without looking for input; how early a display frame may come
// and still count as the one waited for; how long a run of work may keep the browser waiting
// before it gets a frame.
constexpr int IDLE_WAIT_MS = 250;
constexpr std::int64_t FRAME_EARLY_US = 4000;
constexpr double BUSY_MS = 50.0;
// The highest display rate taken from the page (Hz).
constexpr int MOST_DISPLAY_RATE = 1000;
// Keys and clicks waiting to be typed from scripts and behind them; more are refused.
constexpr std::size_t MAX_QUEUED = 100000;
// The largest count of one {idle N} step.
constexpr std::int64_t MAX_IDLE_STEP = 999'999'999;

// ---- Key events ----------------------------------------------------------------------------

// Always and Shift rules are for keys without Ctrl, Alt or the system key (which stay the
// browser's); Ctrl rules for the page's own shortcuts with Ctrl alone.
enum class When { Always, Shift, Ctrl };

struct KeyRule {
  std::string_view name; // the key event's key value
  When when;
  WebKeyAction action;
  Key key;
};

constexpr Key extended(std::uint8_t scan_code) { return {0, scan_code}; }
constexpr Key character(std::uint8_t ch) { return {ch, 0}; }
constexpr KeyRule deliver(std::string_view name, When when, Key key) {
  return {name, when, WebKeyAction::Deliver, key};
}
constexpr KeyRule deliver(std::string_view name, Key key) { return deliver(name, When::Always, key); }

// The first rule that fits decides. Keys with a character are not listed: their key value is the
// character itself (dead keys and AltGr applied). The keypad's keys come under the same values:
// arrows and the rest with NumLock off, digits with it on.
constexpr KeyRule KEY_RULES[] = {
    {"F11", When::Always, WebKeyAction::FullScreen, {}},
    {"m", When::Ctrl, WebKeyAction::LeavePicture, {}},
    {"M", When::Ctrl, WebKeyAction::LeavePicture, {}},
    deliver("Enter", character(13)),
    deliver("Escape", character(27)),
    deliver("Backspace", character(8)),
    deliver("Tab", When::Shift, extended(scan::ShiftTab)),
    deliver("Tab", character(9)),
    deliver("F1", extended(scan::F1)),
    deliver("F2", extended(scan::F2)),
    deliver("F3", extended(scan::F3)),
    deliver("F4", extended(scan::F4)),
    deliver("F5", extended(scan::F5)),
    deliver("F6", extended(scan::F6)),
    deliver("F7", extended(scan::F7)),
    deliver("F8", extended(scan::F8)),
    deliver("F9", extended(scan::F9)),
    deliver("F10", extended(scan::F10)),
    deliver("ArrowUp", extended(scan::Up)),
    deliver("ArrowDown", extended(scan::Down)),
    deliver("ArrowLeft", extended(scan::Left)),
    deliver("ArrowRight", extended(scan::Right)),
    deliver("Home", extended(scan::Home)),
    deliver("End", extended(scan::End)),
    deliver("PageUp", extended(scan::PgUp)),
    deliver("PageDown", extended(scan::PgDn)),
    deliver("Insert", extended(scan::Ins)),
    deliver("Delete", extended(scan::Del)),
};

// A shortcut of the browser's: Ctrl, Alt or the system key, without AltGr.
bool browser_shortcut(unsigned modifiers) {
  return (modifiers & (WEB_CTRL | WEB_ALT | WEB_META)) != 0 && !(modifiers & WEB_ALT_GRAPH);
}

bool rule_fits(When when, unsigned modifiers) {
  const bool command = browser_shortcut(modifiers);
  switch (when) {
  case When::Always: return !command;
  case When::Shift: return !command && (modifiers & WEB_SHIFT) != 0;
  case When::Ctrl: return (modifiers & (WEB_CTRL | WEB_ALT | WEB_META | WEB_ALT_GRAPH)) == WEB_CTRL;
  }
  return false;
}

// ---- The backend's state -------------------------------------------------------------------

struct WebState {
  // Keys and clicks from scripts (and the user's behind them), fed one at a time when the program
  // has none.
  std::deque<ScriptItem> queued;
  int idle_left = 0; // tests for a key still to find none, of the idle item in front
  // The queue is a session being replayed: nothing waits for the display until it is empty; the
  // frames' clock jumps over each wait instead, so that it stays in step with the presents.
  bool replaying = false;
  std::int64_t skipped_us = 0;
  // Every key and click the program got, with the tests for a key that found none before each as
  // an idle step: replayed, the steps give the same run.
  std::vector<ScriptItem> typed;
  std::int64_t idle_tests = 0;
  // What the page shows.
  std::vector<std::uint32_t> pixels;
  bool shown = false;
  bool shown_graphics = false;
  std::uint32_t shown_serial = 0;
  bool shown_cursor = false;
  int cursor_column = 0, cursor_row = 0;
  double blink_start = 0;
  double last_yield = 0;
  // The display's frames a second, as the page measured them, and the stepped drawings a second.
  int display_rate = DEFAULT_DISPLAY_RATE;
  int step_rate = DEFAULT_DISPLAY_RATE;
  std::string step_rate_warning;
  std::uint32_t cp437_table[256] = {};
  int picture_scaling[9] = {}; // the last answer of hk_web_picture_scaling
  // The main button or one finger down on the picture: where (the page's pixels), whether it has
  // become a drag, and whether it goes behind queued steps (then whole, at its release).
  bool pressed = false, dragging = false, press_queued = false;
  int press_x = 0, press_y = 0;
  // Notches of the wheel or a pinch not yet handed to the program, and where the last came.
  int wheel_notches = 0, wheel_x = 0, wheel_y = 0;
};

WebState web;

std::uint32_t rgba(const RGB63& c) {
  return 0xFF000000u | std::uint32_t(level_63_to_255(c.b)) << 16 |
         std::uint32_t(level_63_to_255(c.g)) << 8 | std::uint32_t(level_63_to_255(c.r));
}

bool cursor_phase_on(double now) {
  return static_cast<long long>((now - web.blink_start) / TEXT_CURSOR_BLINK_MS) % 2 == 0;
}

void convert_graphics(const GraphicsView& view) {
  std::uint32_t lookup[16];
  for (int i = 0; i < 16; ++i) lookup[i] = rgba(view.palette[i]);
  const std::size_t count = static_cast<std::size_t>(view.width) * view.height;
  web.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) web.pixels[i] = lookup[view.visual[i] & 15];
}

void convert_text(bool cursor_on) {
  const RgbImage image = render_text_screen(cursor_on);
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  web.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    web.pixels[i] = 0xFF000000u | std::uint32_t(image.rgb[3 * i + 2]) << 16 |
                    std::uint32_t(image.rgb[3 * i + 1]) << 8 | image.rgb[3 * i];
}

// Hands the screen to the page when it changed.
void present() {
  const double now = emscripten_get_now();
  const GraphicsView graphics = graphics_view();
  if (graphics.graphics_mode && graphics.visual) {
    if (web.shown && web.shown_graphics && graphics.frame_serial == web.shown_serial) return;
    convert_graphics(graphics);
    web.shown_graphics = true;
    web.shown_serial = graphics.frame_serial;
    hk_web_present(web.pixels.data(), graphics.width, graphics.height);
  } else {
    const ConsoleView console = console_view();
    if (console.cursor_column != web.cursor_column || console.cursor_row != web.cursor_row) {
      web.cursor_column = console.cursor_column;
      web.cursor_row = console.cursor_row;
      web.blink_start = now;
    }
    const bool cursor_on = cursor_phase_on(now);
    if (web.shown && !web.shown_graphics && console.serial == web.shown_serial &&
        cursor_on == web.shown_cursor)
      return;
    convert_text(cursor_on);
    web.shown_graphics = false;
    web.shown_serial = console.serial;
    web.shown_cursor = cursor_on;
    hk_web_present(web.pixels.data(), TEXT_SCREEN_WIDTH, TEXT_SCREEN_HEIGHT);
  }
  web.shown = true;
}

// The browser's turn: input is taken, and the program goes on at the next display frame. What
// the page shows is the layer's to decide.
// While a session is replayed the page is shown as far as it got, and the browser's turn is as
// short as it can be.
void yield_frame() {
  if (web.replaying) {
    present();
    hk_web_wait(0, 0);
  } else {
    hk_web_next_frame();
  }
  web.last_yield = emscripten_get_now();
}

// A replay is over when its last step has been taken, or where the user takes over.
void end_replay_when_done() {
  if (web.queued.empty()) web.replaying = false;
}

void end_replay() {
  if (!web.replaying) return;
  web.replaying = false;
  web.queued.clear();
  web.idle_left = 0;
}

// The layer's frame output: the page's clock (with the waits a replay skipped), its display
// frames, and the canvas.
std::int64_t now_us() { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0) + web.skipped_us; }

// Waits through the browser's display frames; a frame that comes a little before the time counts.
void wait_until_us(std::int64_t when_us) {
  if (web.replaying) {
    const std::int64_t left = when_us - now_us();
    if (left > 0) web.skipped_us += left;
    return;
  }
  const std::int64_t frame_us = 1'000'000 / frame_display_rate();
  for (;;) {
    const std::int64_t left = when_us - now_us();
    if (left <= FRAME_EARLY_US) break;
    if (left > 2 * frame_us)
      hk_web_wait(static_cast<int>((left - frame_us) / 1000), 0);
    else
      hk_web_next_frame();
  }
  web.last_yield = emscripten_get_now();
}

void present_frame() {
  if (web.replaying) return;
  web.shown = false; // the page is shown as it is now, changed or not
  present();
}

const FrameOutput WEB_FRAMES = {now_us, wait_until_us, present_frame};

// A key or click the program now has, in the record of the run.
void record(const ScriptItem& item) {
  while (web.idle_tests > 0) {
    const std::int64_t n = std::min<std::int64_t>(web.idle_tests, MAX_IDLE_STEP);
    web.typed.push_back({ScriptItem::Idle, 0, 0, static_cast<int>(n)});
    web.idle_tests -= n;
  }
  web.typed.push_back(item);
}

// A step of the user behind the queued ones, while the queue has room.
void queue_behind(const ScriptItem& item) {
  if (web.queued.size() < MAX_QUEUED) web.queued.push_back(item);
}

// The user's notches go to the program once it has taken those before, so that the record holds
// each turn as the program took it.
void feed_wheel() {
  if (web.wheel_notches == 0 || gesture_waiting()) return;
  const int notches = std::clamp(web.wheel_notches, -MOST_WHEEL_NOTCHES, MOST_WHEEL_NOTCHES);
  web.wheel_notches -= notches;
  report_wheel(notches, web.wheel_x, web.wheel_y);
  record(pointer_item(ScriptItem::Wheel, wheel_byte(notches), web.wheel_x, web.wheel_y));
}

// The key or click in front of the queue goes to the program; idle and snapshot steps in front
// of it are passed by.
bool feed_queued_input() {
  while (!web.queued.empty()) {
    const ScriptItem item = web.queued.front();
    web.queued.pop_front();
    web.idle_left = 0;
    end_replay_when_done();
    if (!give_script_step(item)) continue;
    record(item);
    // A drag comes whole: its release right after its press.
    if (is_drag_press(item) && !web.queued.empty() && is_drag_release(web.queued.front())) {
      give_script_step(web.queued.front());
      record(web.queued.front());
      web.queued.pop_front();
    }
    return true;
  }
  return false;
}

// A print job ends where the program goes back to reading keys.
void wait_for_key() {
  hk_web_print_done();
  while (key_buffer_empty() && !pointer_waiting()) {
    if (feed_queued_input()) return;
    feed_wheel();
    if (pointer_waiting()) return;
    present();
    int wait = IDLE_WAIT_MS;
    if (!graphics_view().graphics_mode) {
      // Wake up for the next change of the cursor's blink.
      const double since = emscripten_get_now() - web.blink_start;
      wait = TEXT_CURSOR_BLINK_MS - static_cast<int>(since) % TEXT_CURSOR_BLINK_MS;
    }
    hk_web_wait(wait, 1);
    web.last_yield = emscripten_get_now();
  }
}

// A test for a key that found none counts towards the record's next {idle N}.
void count_idle_test() {
  if (key_buffer_empty() && !pointer_waiting()) ++web.idle_tests;
}

// A test for a key: a queued idle step makes the test find nothing, a queued key or click is fed;
// a long run of work gives the browser a frame now and then, so that input can arrive.
void poll() {
  if (emscripten_get_now() - web.last_yield >= BUSY_MS) yield_frame();
  if (key_buffer_empty() && !pointer_waiting()) feed_wheel();
  if (key_buffer_empty() && !pointer_waiting() && !web.queued.empty()) {
    const ScriptItem& item = web.queued.front();
    if (item.kind == ScriptItem::Idle) {
      if (web.idle_left == 0) web.idle_left = item.count;
      if (--web.idle_left == 0) {
        web.queued.pop_front();
        end_replay_when_done();
      }
    } else {
      feed_queued_input();
    }
  }
  count_idle_test();
}

void rest(int milliseconds) {
  if (web.replaying) return;
  present();
  hk_web_wait(milliseconds, 0);
  web.last_yield = emscripten_get_now();
}

void beep() { hk_web_beep(); }

Date date() {
  int p[8];
  hk_web_clock(p);
  return {p[0], p[1], p[2], p[3]};
}

Time time() {
  int p[8];
  hk_web_clock(p);
  return {p[4], p[5], p[6] < 59 ? p[6] : 59, p[7]};
}

const Backend WEB = {pixel_display_detect, pixel_display_can_show, wait_for_key, poll, beep, date,
                     time};

// A key of the user: behind the queued keys while a script is being typed, else into the buffer
// (a full buffer drops it, as the PC does).
void deliver_key(Key key) {
  end_replay();
  ScriptItem item{};
  item.kind = ScriptItem::KeyPress;
  item.ch = key.ch;
  item.scan = key.scan;
  if (!web.queued.empty()) {
    queue_behind(item);
    return;
  }
  if (push_key(key)) record(item);
}

// A click of the user on the picture (a pixel of the page on view), behind the queued keys as a
// key is.
void deliver_click(int x, int y, int clicks) {
  end_replay();
  const ScriptItem item = pointer_item(ScriptItem::Click, clicks >= 2 ? 2 : 1, x, y);
  if (!web.queued.empty()) {
    queue_behind(item);
    return;
  }
  report_click(x, y, item.ch);
  record(item);
}

// The page's pixel under pixel (x, y) of the picture of picture_w x picture_h device pixels, when
// the graphics screen is on view; with `held`, a pixel off the picture gives the nearest of its
// edge.
bool page_pixel(int x, int y, int picture_w, int picture_h, bool held, int& page_x, int& page_y) {
  const GraphicsView view = graphics_view();
  if (!view.graphics_mode || picture_w <= 0 || picture_h <= 0) return false;
  if (held) {
    x = std::clamp(x, 0, picture_w - 1);
    y = std::clamp(y, 0, picture_h - 1);
  }
  return picture_pixel({0, 0, picture_w, picture_h}, view.width, view.height, x, y, page_x, page_y);
}

// A drag's press and release as steps: the record's, or the queue's behind its steps.
void add_drag(int x, int y, bool to_queue) {
  const ScriptItem press = pointer_item(ScriptItem::Drag, 0, web.press_x, web.press_y);
  const ScriptItem release = pointer_item(ScriptItem::Drag, 1, x, y);
  if (!to_queue) {
    record(press);
    record(release);
  } else if (web.queued.size() + 2 <= MAX_QUEUED) {
    web.queued.push_back(press);
    web.queued.push_back(release);
  }
}

} // namespace

WebKeyResult web_translate_key(const char* key, unsigned modifiers) {
  const std::string_view name(key ? key : "");
  for (const KeyRule& rule : KEY_RULES)
    if (rule.name == name && rule_fits(rule.when, modifiers)) return {rule.action, rule.key};
  // Other shortcuts with Ctrl, Alt or the system key stay the browser's.
  if (browser_shortcut(modifiers)) return {WebKeyAction::None, {}};
  // One character: its code page byte; a character the code page lacks is held back.
  std::size_t pos = 0;
  if (name.empty()) return {WebKeyAction::None, {}};
  const char32_t c = decode_utf8(name, pos);
  if (pos != name.size()) return {WebKeyAction::None, {}}; // a named key of no use here
  if (c == 0xFFFD) return {WebKeyAction::HoldBack, {}};
  const auto byte = unicode_to_cp437(c);
  if (!byte || *byte == 0) return {WebKeyAction::HoldBack, {}};
  return {WebKeyAction::Deliver, character(*byte)};
}

void web_backend_install() {
  web.typed.clear(); // a run's keys are its own
  web.idle_tests = 0;
  web.pressed = web.dragging = false;
  web.wheel_notches = 0;
  web.shown = false;
  web.blink_start = emscripten_get_now();
  web.last_yield = web.blink_start;
  hk_web_printer_device(WEB_PRINTER_DEVICE);
  hk_web_bell(BELL_TONE_HZ, BELL_TONE_MS, VISIBLE_BELL_MS);
  install_backend(&WEB);
  install_idle_wait(rest);
  install_frame_output(&WEB_FRAMES, web.display_rate, web.step_rate);
  printer_set_target({PrinterKind::Path, WEB_PRINTER_DEVICE, ""});
}

bool web_type_steps(const std::vector<ScriptItem>& steps) {
  end_replay();
  if (web.queued.size() + steps.size() > MAX_QUEUED) return false;
  for (const ScriptItem& step : steps)
    if (step.kind != ScriptItem::Snap) web.queued.push_back(step);
  return true;
}

bool web_replay_steps(const std::vector<ScriptItem>& steps) {
  if (!web_type_steps(steps)) return false;
  web.replaying = !web.queued.empty();
  return true;
}

const std::vector<ScriptItem>& web_typed_steps() { return web.typed; }

void web_start_clock(int year, int month, int day, int hour, int minute, int second) {
  hk_web_start_clock(year, month, day, hour, minute, second);
}

void web_backend_wait_restart(int code) {
  web.replaying = false;
  present();
  hk_web_ended(code);
  web.queued.clear();
  web.idle_left = 0;
  web.last_yield = emscripten_get_now();
}

} // namespace pc

using pc::web;

extern "C" {

// A key event of the page: what it did (a WebKeyAction).
EMSCRIPTEN_KEEPALIVE int hk_web_key(const char* key, int modifiers) {
  const pc::WebKeyResult r = pc::web_translate_key(key, static_cast<unsigned>(modifiers));
  if (r.action == pc::WebKeyAction::Deliver) pc::deliver_key(r.key);
  return static_cast<int>(r.action);
}

// Where the picture of a mode stands in a drawable of the page (device pixels) and how it is
// enlarged: x, y, w, h of the picture, the whole factors, the enlarged image's size, and 1 when it
// is scaled on to the picture with filtering.
EMSCRIPTEN_KEEPALIVE const int* hk_web_picture_scaling(int drawable_w, int drawable_h, int width, int height) {
  const pc::PictureScaling s = pc::picture_scaling(drawable_w, drawable_h, width, height);
  const int values[9] = {s.picture.x, s.picture.y, s.picture.w, s.picture.h, s.factor_x,
                         s.factor_y,  s.image_w,   s.image_h,   s.linear ? 1 : 0};
  std::memcpy(web.picture_scaling, values, sizeof web.picture_scaling);
  return web.picture_scaling;
}

// A tap or click at pixel (x, y) of the picture of picture_w x picture_h device pixels; clicks is
// 2 for a double tap. Taps on the text screen do nothing.
EMSCRIPTEN_KEEPALIVE void hk_web_tap(int x, int y, int picture_w, int picture_h, int clicks) {
  const pc::GraphicsView view = pc::graphics_view();
  if (!view.graphics_mode) return;
  int mode_x = 0, mode_y = 0;
  if (!pc::picture_pixel({0, 0, picture_w, picture_h}, view.width, view.height, x, y, mode_x, mode_y)) return;
  pc::deliver_click(mode_x, mode_y, clicks);
}

// The main button or a finger went down at pixel (x, y) of the picture of picture_w x picture_h
// device pixels; nothing happens yet (a click comes at the release, through hk_web_tap).
EMSCRIPTEN_KEEPALIVE void hk_web_press(int x, int y, int picture_w, int picture_h) {
  pc::end_replay();
  web.pressed = pc::page_pixel(x, y, picture_w, picture_h, false, web.press_x, web.press_y);
  web.dragging = false;
  web.press_queued = !web.queued.empty();
}

// The pressed pointer moved to (x, y): 1 when the press is a drag (it moved beyond a few of the
// page's pixels), which the program follows; 0 while it is still a click.
EMSCRIPTEN_KEEPALIVE int hk_web_move(int x, int y, int picture_w, int picture_h) {
  int page_x = 0, page_y = 0;
  if (!web.pressed || !pc::page_pixel(x, y, picture_w, picture_h, true, page_x, page_y)) return 0;
  if (!web.dragging && pc::beyond_click(web.press_x, web.press_y, page_x, page_y)) {
    web.dragging = true;
    if (!web.press_queued) pc::begin_drag(web.press_x, web.press_y);
  }
  if (web.dragging && !web.press_queued) pc::report_drag(page_x, page_y, false);
  return web.dragging ? 1 : 0;
}

// The pointer came up at (x, y) (or the press was cut off, as by a second finger): 1 when it
// ended a drag, which goes into the record; 0 when it was no drag (the page then taps).
EMSCRIPTEN_KEEPALIVE int hk_web_release(int x, int y, int picture_w, int picture_h) {
  const bool was_drag = web.pressed && web.dragging;
  int page_x = 0, page_y = 0;
  if (was_drag && pc::page_pixel(x, y, picture_w, picture_h, true, page_x, page_y)) {
    if (!web.press_queued) pc::report_drag(page_x, page_y, true);
    pc::add_drag(page_x, page_y, web.press_queued);
  }
  web.pressed = web.dragging = false;
  return was_drag ? 1 : 0;
}

// Notches of the wheel, or of a pinch, at pixel (x, y) of the picture (positive: a longer focal
// length); they wait until the program has taken those before them.
EMSCRIPTEN_KEEPALIVE void hk_web_wheel(int notches, int x, int y, int picture_w, int picture_h) {
  pc::end_replay();
  int page_x = 0, page_y = 0;
  if (notches == 0 || !pc::page_pixel(x, y, picture_w, picture_h, true, page_x, page_y)) return;
  notches = std::clamp(notches, -pc::MOST_WHEEL_NOTCHES, pc::MOST_WHEEL_NOTCHES);
  if (!web.queued.empty()) {
    pc::queue_behind(pc::pointer_item(pc::ScriptItem::Wheel, pc::wheel_byte(notches), page_x, page_y));
    return;
  }
  web.wheel_notches = std::clamp(web.wheel_notches + notches, -pc::MOST_SUMMED_NOTCHES, pc::MOST_SUMMED_NOTCHES);
  web.wheel_x = page_x;
  web.wheel_y = page_y;
}

// The display's rate as the page measured it from its animation frames (Hz; 0 or less, or more
// than any display has: not known, the layer's default), before the stepping rate is set.
EMSCRIPTEN_KEEPALIVE void hk_web_set_display_rate(int hz) {
  web.display_rate = hz > 0 && hz <= pc::MOST_DISPLAY_RATE ? hz : pc::DEFAULT_DISPLAY_RATE;
  web.step_rate = web.display_rate;
}

// The stepping rate from the address (?steprate=N, drawings a second, as HEMELKAM_STEP_RATE for
// the window); an empty reply, or the line saying what is used instead.
EMSCRIPTEN_KEEPALIVE const char* hk_web_set_step_rate(const char* text) {
  web.step_rate = pc::step_rate_from_setting(text, web.display_rate, web.step_rate_warning);
  return web.step_rate_warning.c_str();
}

// The stepped drawings a second in use.
EMSCRIPTEN_KEEPALIVE int hk_web_step_rate() { return web.step_rate; }

// Keys, clicks, drags and turns of the wheel typed but not yet taken by the program.
EMSCRIPTEN_KEEPALIVE int hk_web_queued_keys() {
  int keys = pc::keys_waiting() + (pc::pointer_waiting() ? 1 : 0) + (web.wheel_notches != 0 ? 1 : 0);
  for (const pc::ScriptItem& item : web.queued)
    if (item.kind == pc::ScriptItem::KeyPress || item.kind == pc::ScriptItem::Click ||
        item.kind == pc::ScriptItem::Wheel || (item.kind == pc::ScriptItem::Drag && item.ch == 0))
      ++keys;
  return keys;
}

// The Unicode character of each code page 437 byte, for the page's printing.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* hk_web_cp437_table() {
  for (int i = 0; i < 256; ++i) web.cp437_table[i] = pc::cp437_to_unicode(static_cast<std::uint8_t>(i));
  return web.cp437_table;
}

} // extern "C"
