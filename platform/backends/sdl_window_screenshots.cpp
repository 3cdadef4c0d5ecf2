// The window backend's screenshots: the picture as the window shows it, or the mode's own pixels,
// saved as the first free hemelkam-NNN.png in the current folder or else the pictures folder; the
// path said on standard error and for a while in the title.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/backends/sdl_window_parts.h"
#include "platform/platform_texts.h"
#include "platform/png_io.h"

namespace pc::window_parts {

namespace {

// How long a saved screen's path stays in the title.
constexpr auto TITLE_NOTE = 4s;

// The first free hemelkam-NNN.png in the folder after the last one saved, with its number; the
// count moves on only when a picture is saved, so a folder tried in vain takes no number.
std::filesystem::path free_name(const std::filesystem::path& folder, int& number) {
  std::error_code error;
  std::filesystem::path path;
  number = sdl.screenshot_number;
  do {
    ++number;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "hemelkam-%03d.png", number);
    path = folder / buffer;
  } while (std::filesystem::exists(path, error) && number < 100000);
  return path;
}

// The user's pictures folder: XDG_PICTURES_DIR from the user's folder settings, else ~/Pictures,
// else the home folder.
std::filesystem::path pictures_folder() {
  const char* home_value = std::getenv("HOME");
  const std::filesystem::path home = home_value && *home_value ? home_value : "/";
  const char* config_value = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = config_value && *config_value ? config_value : home / ".config";
  std::ifstream dirs(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(dirs, line)) {
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  std::error_code error;
  if (std::filesystem::is_directory(home / "Pictures", error)) return home / "Pictures";
  return home;
}

void note_in_title(const std::string& text) {
  SDL_SetWindowTitle(sdl.window, (window_title() + " - " + text).c_str());
  sdl.title_noted = true;
  sdl.title_until = Clock::now() + TITLE_NOTE;
}

// Writes the image into the current folder, or where that fails into the pictures folder; says
// where on standard error and in the title.
void save_image(const RgbImage& image) {
  std::error_code error;
  std::filesystem::path where;
  bool saved = false;
  for (const std::filesystem::path& folder : {std::filesystem::current_path(error), pictures_folder()}) {
    if (folder.empty()) continue;
    int number = 0;
    where = std::filesystem::absolute(free_name(folder, number), error);
    const bool was_there = std::filesystem::exists(where, error);
    if (write_png_rgb(where.string(), image.width, image.height, image.rgb)) {
      sdl.screenshot_number = number;
      saved = true;
      break;
    }
    // Only the part of a picture just begun goes, never what was there before.
    if (!was_there && std::filesystem::is_regular_file(where, error)) std::filesystem::remove(where, error);
  }
  if (saved) {
    std::cerr << filled_in(platform_texts.screen_saved_as, {where.string()}) << '\n';
    note_in_title(where.string());
  } else {
    std::cerr << filled_in(platform_texts.screen_not_saved_as, {where.string()}) << '\n';
    note_in_title(platform_texts.screen_not_saved_note);
  }
}

// The picture as drawn into the renderer, before it is presented.
RgbImage read_picture() {
  RgbImage image;
  if (sdl.picture.w <= 0 || sdl.picture.h <= 0) return image;
  image.width = sdl.picture.w;
  image.height = sdl.picture.h;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  const SDL_Rect area{sdl.picture.x, sdl.picture.y, sdl.picture.w, sdl.picture.h};
  if (SDL_RenderReadPixels(sdl.renderer, &area, SDL_PIXELFORMAT_RGB24, image.rgb.data(), image.width * 3) != 0)
    image = RgbImage{};
  return image;
}

} // namespace

void save_shot(Shot shot) {
  // What the window shows, at its picture's size; or the mode's own pixels, which are what this
  // present shows.
  if (shot == Shot::Picture) save_image(read_picture());
  if (shot == Shot::ModePixels) save_image(render_screen());
}

} // namespace pc::window_parts
