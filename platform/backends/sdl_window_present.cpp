// The window backend's picture: a streaming texture of the 4:3 picture's size, made from the
// visual page through the palette (or from the text console in 8 x 16 cells with a blinking
// cursor): its pixels repeated by whole factors and, where the picture is not a whole multiple of
// the mode, filtered to it (sharp bilinear, on the processor, so the picture is the same on every
// display); the display only copies it, letterboxed in the window.
#include "platform/backends/sdl_window_parts.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace pc::window_parts {

namespace {

constexpr int TEXT_WIDTH = TEXT_SCREEN_WIDTH;
constexpr int TEXT_HEIGHT = TEXT_SCREEN_HEIGHT;

// The texture has the picture's size: the picture is made here, the display only copies it.
bool ensure_texture(int width, int height) {
  if (sdl.texture && sdl.texture_width == width && sdl.texture_height == height) return true;
  if (sdl.texture) SDL_DestroyTexture(sdl.texture);
  sdl.texture_valid = false;
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!sdl.texture) {
    sdl.texture_width = sdl.texture_height = 0;
    return false;
  }
  SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeNearest);
  sdl.texture_width = width;
  sdl.texture_height = height;
  return true;
}

// Fills the texture with the picture: the screen's pixels repeated by whole factors where the
// picture is a whole multiple of the mode, else sharp bilinear.
bool upload(const GraphicsView& graphics, const PictureScaling& scaling, bool cursor_on, bool invert) {
  const PictureRect& picture = scaling.picture;
  if (picture.w <= 0 || picture.h <= 0 || !ensure_texture(picture.w, picture.h)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdl.texture, nullptr, &pixels, &pitch) != 0) return false;
  auto* out = static_cast<std::uint32_t*>(pixels);
  if (graphics.graphics_mode) {
    if (scaling.linear)
      sharp_bilinear_indexed(graphics.visual, graphics.width, graphics.height, graphics.palette, scaling,
                             invert, out, pitch / 4);
    else
      enlarge_indexed(graphics.visual, graphics.width, graphics.height, graphics.palette,
                      picture.w / graphics.width, picture.h / graphics.height, invert, out, pitch / 4);
    sdl.texture_serial = graphics.frame_serial;
  } else {
    const ConsoleView console = console_view();
    sdl.text_pixels.resize(static_cast<std::size_t>(TEXT_WIDTH) * TEXT_HEIGHT);
    window_convert_text(console, cursor_on, sdl.text_pixels.data(), TEXT_WIDTH);
    if (scaling.linear)
      sharp_bilinear_argb(sdl.text_pixels.data(), TEXT_WIDTH, TEXT_HEIGHT, TEXT_WIDTH, scaling, invert, out,
                          pitch / 4);
    else
      enlarge_argb(sdl.text_pixels.data(), TEXT_WIDTH, TEXT_HEIGHT, TEXT_WIDTH, picture.w / TEXT_WIDTH,
                   picture.h / TEXT_HEIGHT, invert, out, pitch / 4);
    sdl.texture_serial = console.serial;
    sdl.texture_cursor = cursor_on;
  }
  SDL_UnlockTexture(sdl.texture);
  sdl.texture_valid = true;
  sdl.texture_graphics = graphics.graphics_mode;
  sdl.texture_inverted = invert;
  return true;
}

} // namespace

bool cursor_phase_on(Clock::time_point now) { return ((now - sdl.blink_start) / BLINK) % 2 == 0; }

// Brings the texture up to date and draws the window, when anything changed or is wanted.
void present() {
  if (!sdl.open) return;
  const Clock::time_point now = Clock::now();
  if (sdl.title_noted && now >= sdl.title_until) {
    SDL_SetWindowTitle(sdl.window, window_title().c_str());
    sdl.title_noted = false;
  }
  int drawable_w = 0, drawable_h = 0;
  if (SDL_GetRendererOutputSize(sdl.renderer, &drawable_w, &drawable_h) != 0) return;
  const GraphicsView graphics = graphics_view();
  const bool on_graphics = graphics.graphics_mode && graphics.visual;
  const int width = on_graphics ? graphics.width : TEXT_WIDTH;
  const int height = on_graphics ? graphics.height : TEXT_HEIGHT;
  const PictureScaling scaling = picture_scaling(drawable_w, drawable_h, width, height);
  const bool invert = now < sdl.flash_until;
  bool cursor_on = false;
  std::uint32_t serial = graphics.frame_serial;
  if (!on_graphics) {
    const ConsoleView console = console_view();
    if (console.cursor_column != sdl.cursor_column || console.cursor_row != sdl.cursor_row) {
      sdl.cursor_column = console.cursor_column;
      sdl.cursor_row = console.cursor_row;
      sdl.blink_start = now;
    }
    cursor_on = cursor_phase_on(now);
    serial = console.serial;
  }
  const bool stale = !sdl.texture_valid || sdl.texture_graphics != on_graphics || sdl.texture_serial != serial ||
                     (!on_graphics && sdl.texture_cursor != cursor_on) || sdl.texture_inverted != invert ||
                     sdl.texture_width != scaling.picture.w || sdl.texture_height != scaling.picture.h;
  if (!stale && !sdl.present_wanted && sdl.shot == Shot::None) return;
  sdl.present_wanted = false;
  if (stale) upload(graphics, scaling, cursor_on, invert);
  sdl.picture = scaling.picture;
  sdl.shown_width = width;
  sdl.shown_height = height;
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  if (sdl.texture && sdl.texture_valid && scaling.picture.w > 0 && scaling.picture.h > 0) {
    const SDL_Rect target{scaling.picture.x, scaling.picture.y, scaling.picture.w, scaling.picture.h};
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &target);
  }
  const Shot shot = sdl.shot;
  sdl.shot = Shot::None;
  save_shot(shot);
  SDL_RenderPresent(sdl.renderer);
}

} // namespace pc::window_parts

namespace pc {

void window_convert_text(const ConsoleView& view, bool cursor_on, std::uint32_t* out, int out_pitch) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = argb_of(text_colours()[i]);
  std::uint8_t line[TEXT_SCREEN_WIDTH];
  for (int y = 0; y < TEXT_SCREEN_HEIGHT; ++y, out += out_pitch) {
    text_screen_line(view, cursor_on, y, line);
    for (int x = 0; x < TEXT_SCREEN_WIDTH; ++x) out[x] = colours[line[x]];
  }
}

void window_present_now() {
  window_parts::sdl.texture_valid = false;
  window_parts::present();
}

} // namespace pc
