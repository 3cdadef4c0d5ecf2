// The window backend's pointer: the main button and the mouse's moves over the graphics picture as
// clicks and drags, the wheel as notches, all in the page's pixels. A press that stays within a
// few pixels is a click, reported when the button comes up; one that moves farther is a drag
// from where it went down. Touches that SDL passes on as a mouse are left out.
#include <algorithm>
#include <cstdint>

#include "platform/backends/sdl_window_parts.h"
#include "platform/graphics.h"
#include "platform/pointer.h"

namespace pc::window_parts {

namespace {

// The page's pixel under a point of the window, when the graphics picture is on view; with
// `held`, a point off the picture gives the nearest pixel of its edge.
bool page_point(int window_x, int window_y, bool held, int& page_x, int& page_y) {
  const GraphicsView graphics = graphics_view();
  if (!graphics.graphics_mode || sdl.shown_width != graphics.width || sdl.shown_height != graphics.height)
    return false;
  // Window coordinates to drawable pixels (they differ on HiDPI screens).
  int window_w = 0, window_h = 0, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(sdl.window, &window_w, &window_h);
  if (SDL_GetRendererOutputSize(sdl.renderer, &drawable_w, &drawable_h) != 0 || window_w <= 0 || window_h <= 0)
    return false;
  std::int64_t x = std::int64_t{window_x} * drawable_w / window_w;
  std::int64_t y = std::int64_t{window_y} * drawable_h / window_h;
  if (held && sdl.picture.w > 0 && sdl.picture.h > 0) {
    x = std::clamp<std::int64_t>(x, sdl.picture.x, std::int64_t{sdl.picture.x} + sdl.picture.w - 1);
    y = std::clamp<std::int64_t>(y, sdl.picture.y, std::int64_t{sdl.picture.y} + sdl.picture.h - 1);
  }
  return picture_pixel(sdl.picture, graphics.width, graphics.height, x, y, page_x, page_y);
}

bool main_button(const SDL_MouseButtonEvent& button) {
  return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

void button_down(const SDL_MouseButtonEvent& button) {
  int x = 0, y = 0;
  sdl.pressed = page_point(button.x, button.y, false, x, y);
  sdl.dragging = false;
  sdl.press_x = x;
  sdl.press_y = y;
  sdl.press_clicks = button.clicks;
}

void moved_to(int window_x, int window_y, bool released) {
  int x = 0, y = 0;
  if (!page_point(window_x, window_y, true, x, y)) return;
  if (!sdl.dragging && beyond_click(sdl.press_x, sdl.press_y, x, y)) {
    sdl.dragging = true;
    begin_drag(sdl.press_x, sdl.press_y);
  }
  if (sdl.dragging) report_drag(x, y, released);
}

void button_up(const SDL_MouseButtonEvent& button) {
  if (!sdl.pressed) return;
  moved_to(button.x, button.y, true);
  if (!sdl.dragging) report_click(sdl.press_x, sdl.press_y, sdl.press_clicks);
  sdl.pressed = false;
  sdl.dragging = false;
}

void wheel_turned(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID || wheel.y == 0) return;
  // Away from the user (up) is a longer focal length, unless the system turns the wheel round.
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  int window_x = 0, window_y = 0, x = 0, y = 0;
  SDL_GetMouseState(&window_x, &window_y);
  if (page_point(window_x, window_y, false, x, y)) report_wheel(notches, x, y);
}

} // namespace

bool pointer_event(const SDL_Event& e) {
  switch (e.type) {
  case SDL_MOUSEBUTTONDOWN:
    if (main_button(e.button)) button_down(e.button);
    return true;
  case SDL_MOUSEBUTTONUP:
    if (main_button(e.button)) button_up(e.button);
    return true;
  case SDL_MOUSEMOTION:
    if (sdl.pressed && e.motion.which != SDL_TOUCH_MOUSEID) moved_to(e.motion.x, e.motion.y, false);
    return true;
  case SDL_MOUSEWHEEL:
    wheel_turned(e.wheel);
    return true;
  default:
    return false;
  }
}

} // namespace pc::window_parts
