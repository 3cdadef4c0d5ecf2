// The window backend's keys: one table from the window's key events to the PC's key codes and the
// window's own actions; characters from text input in code page 437; a key held back until it is
// clear that the same press gave no text.
#include <string_view>

#include "platform/backends/sdl_window_parts.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace pc::window_parts {

namespace {

enum class When { Always, Alt, Ctrl, CtrlShift, Shift, NumLockOff };

struct KeyRule {
  SDL_Keycode keycode;
  When when;
  WindowKeyAction action;
  Key key;
};

constexpr KeyRule deliver(SDL_Keycode keycode, When when, Key key) {
  return {keycode, when, WindowKeyAction::Deliver, key};
}
constexpr KeyRule deliver(SDL_Keycode keycode, Key key) { return deliver(keycode, When::Always, key); }
constexpr Key extended(std::uint8_t scan_code) { return {0, scan_code}; }
constexpr Key character(std::uint8_t ch) { return {ch, 0}; }

// The first rule that fits an event decides. Keys with a character are missing on purpose: they
// arrive as text input (with dead keys and AltGr applied), so they never arrive twice. The keypad
// with NumLock on gives its digits as text too.
constexpr KeyRule KEY_RULES[] = {
    {SDLK_RETURN, When::Alt, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_KP_ENTER, When::Alt, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_F11, When::Always, WindowKeyAction::ToggleFullScreen, {}},
    {SDLK_F5, When::CtrlShift, WindowKeyAction::SaveModePixels, {}},
    {SDLK_F5, When::Ctrl, WindowKeyAction::SaveScreen, {}},
    deliver(SDLK_RETURN, character(13)),
    deliver(SDLK_KP_ENTER, character(13)),
    deliver(SDLK_ESCAPE, character(27)),
    deliver(SDLK_BACKSPACE, character(8)),
    deliver(SDLK_TAB, When::Shift, extended(scan::ShiftTab)),
    deliver(SDLK_TAB, character(9)),
    deliver(SDLK_F1, extended(scan::F1)),
    deliver(SDLK_F2, extended(scan::F2)),
    deliver(SDLK_F3, extended(scan::F3)),
    deliver(SDLK_F4, extended(scan::F4)),
    deliver(SDLK_F5, extended(scan::F5)),
    deliver(SDLK_F6, extended(scan::F6)),
    deliver(SDLK_F7, extended(scan::F7)),
    deliver(SDLK_F8, extended(scan::F8)),
    deliver(SDLK_F9, extended(scan::F9)),
    deliver(SDLK_F10, extended(scan::F10)),
    deliver(SDLK_UP, extended(scan::Up)),
    deliver(SDLK_DOWN, extended(scan::Down)),
    deliver(SDLK_LEFT, extended(scan::Left)),
    deliver(SDLK_RIGHT, extended(scan::Right)),
    deliver(SDLK_HOME, extended(scan::Home)),
    deliver(SDLK_END, extended(scan::End)),
    deliver(SDLK_PAGEUP, extended(scan::PgUp)),
    deliver(SDLK_PAGEDOWN, extended(scan::PgDn)),
    deliver(SDLK_INSERT, extended(scan::Ins)),
    deliver(SDLK_DELETE, extended(scan::Del)),
    deliver(SDLK_KP_8, When::NumLockOff, extended(scan::Up)),
    deliver(SDLK_KP_2, When::NumLockOff, extended(scan::Down)),
    deliver(SDLK_KP_4, When::NumLockOff, extended(scan::Left)),
    deliver(SDLK_KP_6, When::NumLockOff, extended(scan::Right)),
    deliver(SDLK_KP_7, When::NumLockOff, extended(scan::Home)),
    deliver(SDLK_KP_1, When::NumLockOff, extended(scan::End)),
    deliver(SDLK_KP_9, When::NumLockOff, extended(scan::PgUp)),
    deliver(SDLK_KP_3, When::NumLockOff, extended(scan::PgDn)),
    deliver(SDLK_KP_0, When::NumLockOff, extended(scan::Ins)),
    deliver(SDLK_KP_PERIOD, When::NumLockOff, extended(scan::Del)),
};

bool rule_fits(When when, unsigned modifiers) {
  switch (when) {
  case When::Always: return true;
  case When::Alt: return (modifiers & WINDOW_ALT) != 0;
  case When::Ctrl: return (modifiers & WINDOW_CTRL) != 0;
  case When::CtrlShift: return (modifiers & WINDOW_CTRL) != 0 && (modifiers & WINDOW_SHIFT) != 0;
  case When::Shift: return (modifiers & WINDOW_SHIFT) != 0;
  case When::NumLockOff: return (modifiers & WINDOW_NUM_LOCK) == 0;
  }
  return false;
}

unsigned modifiers_of(Uint16 mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= WINDOW_SHIFT;
  if (mod & KMOD_CTRL) m |= WINDOW_CTRL;
  if (mod & KMOD_ALT) m |= WINDOW_ALT;
  if (mod & KMOD_NUM) m |= WINDOW_NUM_LOCK;
  return m;
}

} // namespace

void key_event(const SDL_KeyboardEvent& key) {
  const WindowKeyResult r = window_translate_key(key.keysym.sym, modifiers_of(key.keysym.mod));
  // A held key repeats; a held full-screen or screen-saving key does not.
  if (key.repeat && r.action != WindowKeyAction::Deliver) return;
  switch (r.action) {
  case WindowKeyAction::None: return;
  case WindowKeyAction::Deliver:
    sdl.key_held = true;
    sdl.held_key = r.key;
    return;
  case WindowKeyAction::ToggleFullScreen: toggle_full_screen(); return;
  case WindowKeyAction::SaveScreen: sdl.shot = Shot::Picture; return;
  case WindowKeyAction::SaveModePixels: sdl.shot = Shot::ModePixels; return;
  }
}

// Characters the code page lacks are dropped.
void text_event(const char* utf8) {
  const std::string_view text(utf8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = decode_utf8(text, pos);
    if (c == 0xFFFD) continue;
    if (const auto code = unicode_to_cp437(c); code && *code != 0) push_key(character(*code));
  }
}

// A held key goes into the buffer (a full buffer drops it, as the PC does).
void release_held_key() {
  if (!sdl.key_held) return;
  sdl.key_held = false;
  push_key(sdl.held_key);
}

} // namespace pc::window_parts

namespace pc {

WindowKeyResult window_translate_key(std::int32_t keycode, unsigned modifiers) {
  for (const window_parts::KeyRule& rule : window_parts::KEY_RULES)
    if (rule.keycode == keycode && window_parts::rule_fits(rule.when, modifiers)) return {rule.action, rule.key};
  return {WindowKeyAction::None, {}};
}

} // namespace pc
