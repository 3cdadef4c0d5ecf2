// The platform layer's own messages in the run's language: its warnings on standard error, the
// window title's notes and the terminal's size notice. The layer sits below the text catalogues
// and never reads them; each program fills this record from its catalogue once it knows its
// language. UTF-8; each "{}" stands where a value goes. Until a program fills it, each text is a
// neutral form that shows only its values.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace pc {

struct PlatformTexts {
  // HEMELKAM_STEP_RATE: why a value was not taken as it stands, then the rate taken instead.
  std::string step_rate_not_a_number;
  std::string step_rate_below_one;
  std::string step_rate_above_display;
  std::string step_rate_not_whole;
  std::string drawings_per_second = "{}"; // the rate
  std::string one_drawing_per_second = "1";
  // HEMELKAM_PRINTER names no printer: the setting's name, its value as given.
  std::string printer_names_none = "{}=\"{}\"";
  // The window's screenshots: the file's path; the title's note when none was saved.
  std::string screen_saved_as = "{}";
  std::string screen_not_saved_as = "{}";
  std::string screen_not_saved_note;
  // The window: the program's name; then the address space's limit in MiB.
  std::string display_lost = "{}";
  std::string address_space_limited = "{}: {} MiB";
  // The graphics layer's texts for its error codes (grapherrormsg), shown after "Graphics error: ":
  // grOk, grNoInitGraph, grNotDetected, grInvalidDriver, grInvalidMode, grError, and any other.
  std::string graphics_no_error = "0";
  std::string graphics_not_started = "-1";
  std::string graphics_not_detected = "-2";
  std::string graphics_invalid_driver = "-4";
  std::string graphics_invalid_mode = "-10";
  std::string graphics_refused = "-11";
  std::string graphics_unknown_error = "?";
  // The terminal smaller than the screen: the size needed, the size now; then the request.
  std::string terminal_too_small = "{} ({})";
  std::string terminal_enlarge;
};

// The texts of the run; the neutral forms until the program fills them.
extern PlatformTexts platform_texts;

// The pattern with each "{}" replaced by the next value; a "{}" without a value is dropped.
std::string filled_in(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace pc
