// The display modes of the graphics layer, one row each: the adapter's name, the driver and mode
// its detection reports, the size, the colours and the video pages. The graphics layer, the page
// rule of the planetarium, the modes the pixel backends show, the headless backend's adapters, the
// replay tool's --display names and the fuzz input's adapter field all read this table; a new
// adapter is a new row (and its enumerator in Adapter).
#pragma once
#include <cstddef>
#include <iterator>
#include <string_view>

namespace pc {

// Driver numbers.
constexpr int DETECT = 0;
constexpr int CGA = 1;
constexpr int EGA = 3;
constexpr int HERCMONO = 7;
constexpr int VGA = 9;

// Mode numbers per driver.
constexpr int CGAHI = 4;
constexpr int EGALO = 0;
constexpr int EGAHI = 1;
constexpr int HERCMONOHI = 0;
constexpr int VGALO = 0;
constexpr int VGAMED = 1;
constexpr int VGAHI = 2;

struct DisplayMode {
  const char* name;  // the adapter that shows this mode as its best: --display NAME
  int driver, mode;  // what detection on that adapter reports
  int width, height; // pixels
  int max_colour;    // the highest colour: 15, or 1 on two-colour modes
  int pages;         // video pages; with two the planetarium draws on the hidden one
};

// In the order of Adapter.
inline constexpr DisplayMode DISPLAY_MODES[] = {
    {"vga", VGA, VGAHI, 640, 480, 15, 1},
    {"vga350", VGA, VGAMED, 640, 350, 15, 2},
    {"vga200", VGA, VGALO, 640, 200, 15, 2},
    {"ega", EGA, EGAHI, 640, 350, 15, 2},
    {"ega200", EGA, EGALO, 640, 200, 15, 2},
    {"herc", HERCMONO, HERCMONOHI, 720, 348, 1, 2},
    {"cga", CGA, CGAHI, 640, 200, 1, 1},
};
constexpr int DISPLAY_MODE_COUNT = static_cast<int>(std::size(DISPLAY_MODES));

// The adapters a scripted run can simulate: one per row of DISPLAY_MODES, in its order, and None,
// on which detection finds no graphics.
enum class Adapter { Vga, Vga350, Vga200, Ega, Ega200, Herc, Cga, None };
static_assert(static_cast<int>(Adapter::None) == DISPLAY_MODE_COUNT, "one adapter per display mode, then None");

// The row of a driver and mode; nullptr when the layer has no such mode.
constexpr const DisplayMode* find_display_mode(int driver, int mode) {
  for (const DisplayMode& m : DISPLAY_MODES)
    if (m.driver == driver && m.mode == mode) return &m;
  return nullptr;
}
// The row of an adapter; nullptr for None.
constexpr const DisplayMode* display_mode_of(Adapter adapter) {
  const auto i = static_cast<std::size_t>(adapter);
  return i < std::size(DISPLAY_MODES) ? &DISPLAY_MODES[i] : nullptr;
}
// The adapter of a name, "none" included; false for a name that is none of them.
constexpr bool adapter_named(std::string_view name, Adapter& adapter) {
  for (int i = 0; i < DISPLAY_MODE_COUNT; ++i)
    if (name == DISPLAY_MODES[i].name) {
      adapter = static_cast<Adapter>(i);
      return true;
    }
  if (name != "none") return false;
  adapter = Adapter::None;
  return true;
}

// Each adapter's row names it and reports its own mode.
static_assert(display_mode_of(Adapter::Vga)->driver == VGA && display_mode_of(Adapter::Vga)->mode == VGAHI);
static_assert(display_mode_of(Adapter::Vga350)->mode == VGAMED && display_mode_of(Adapter::Vga200)->mode == VGALO);
static_assert(display_mode_of(Adapter::Ega)->mode == EGAHI && display_mode_of(Adapter::Ega200)->mode == EGALO);
static_assert(display_mode_of(Adapter::Herc)->driver == HERCMONO && display_mode_of(Adapter::Cga)->driver == CGA);

} // namespace pc
