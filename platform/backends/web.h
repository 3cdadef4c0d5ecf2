// The web backend: the program on a browser page (web/page.js, reached through web/library.js).
// The page shows the screen on its canvas, sends keys and taps, sounds the bell and keeps the
// clock; while the program waits, it is suspended and the browser has its turn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/keyboard.h"
#include "platform/script_step.h"

namespace pc {

// Installs the backend for a run; the keys a link or the key bar typed before stay queued, the
// record of the keys the program got starts empty.
void web_backend_install();
// The run has ended with this exit code: the page offers to start again, and this returns when
// the user does. Whatever was typed after the end is dropped: the new run begins untouched.
void web_backend_wait_restart(int code);
// Steps typed after those already queued (from a link or the key bar), fed to the program as the
// replay tool feeds a script's; snapshots are passed over. False, and nothing queued, when they
// would make the queue longer than it may be.
// Typing ends a replay in progress (see web_replay_steps) first.
bool web_type_steps(const std::vector<ScriptItem>& steps);
// Steps of a session to replay (a shared link, the address of a reload): fed as web_type_steps
// feeds them but unpaced, nothing waiting for the display, until the last has been taken; then
// the program runs at its pace again. A key or tap of the user ends the replay where it is.
bool web_replay_steps(const std::vector<ScriptItem>& steps);
// Every key and click the program got so far, each after an idle step with the tests for a key
// that found none before it: replayed, the steps give the same run.
const std::vector<ScriptItem>& web_typed_steps();
// The page's clock starts at this local date and time.
void web_start_clock(int year, int month, int day, int hour, int minute, int second);
// The character device whose bytes the page collects into a print job; the job ends when the
// program next waits for a key.
extern const char* const WEB_PRINTER_DEVICE;

// What a key event of the page does. key is the event's key value (a character, or a name such
// as "ArrowUp"), modifiers the WEB_ bits of the event.
// LeavePicture: the keyboard's focus goes from the picture to the page's controls.
enum class WebKeyAction { None = 0, Deliver = 1, HoldBack = 2, FullScreen = 3, LeavePicture = 4 };
struct WebKeyResult {
  WebKeyAction action;
  Key key; // for Deliver
};
constexpr unsigned WEB_SHIFT = 1, WEB_CTRL = 2, WEB_ALT = 4, WEB_META = 8, WEB_ALT_GRAPH = 16;
WebKeyResult web_translate_key(const char* key, unsigned modifiers);

} // namespace pc
