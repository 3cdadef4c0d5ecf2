// The displays the tests run hemelkam-main on: the driver-choice key that reaches each, the
// adapter that detection finds, and whether it draws on two pages.
#pragma once
#include <ostream>

struct Display {
  const char* name;       // the case name
  const char* driver_key; // "1": EGA 640 x 350 on two pages, "2": VGA 640 x 480, "3": detection
  const char* adapter;    // --display of the replay
  bool two_pages;
};
constexpr Display VGA480{"vga_640x480", "2", "vga", false};
constexpr Display EGA350{"ega_640x350_two_pages", "1", "vga", true};
constexpr Display VGA350{"vga_640x350_two_pages", "3", "vga350", true};
constexpr Display VGA200{"vga_640x200_two_pages", "3", "vga200", true};
constexpr Display EGA200{"ega_640x200_two_pages", "3", "ega200", true};
constexpr Display CGA200{"cga_640x200_two_colours", "3", "cga", false};
constexpr Display HERC348{"herc_720x348_two_colours", "3", "herc", true};

// A display prints as its case name.
inline void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }
