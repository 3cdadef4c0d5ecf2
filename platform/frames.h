// Complete frames and paced stepping for backends that show the screen to a person. The layer
// decides when a picture is finished and may be shown; the backend supplies a clock, a way to wait
// for a moment and a way to present. Without an installed output nothing is presented and nothing
// waits, so scripted runs stay as fast as the drawing.
//
// The moments to present:
// - drawing moves from the visual page to a hidden one (frame_page_complete, called by the
//   graphics layer): the visual page is then finished with, its status rows included. In a
//   stepping run this is the beginning of each drawing, and when flips follow one another with
//   no key taken and no wait between them the present waits for the next step slot, so every
//   stepped drawing is shown, complete, at the stepping rate; any other flip (the first after a
//   key, as a single drawing's) waits one display frame at most;
// - the program waits, in a blocking key read or a rest (frame_program_waits): whatever changed
//   is shown, no sooner than one display frame after the picture before it.
// A test for a waiting key presents nothing: in a stepping run it comes after the flip but before
// the date under the new picture is written.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

struct FrameOutput {
  // A steady clock in microseconds.
  std::int64_t (*now_us)();
  // Returns at (or soon after) the given time of now_us, taking the window's input meanwhile.
  void (*wait_until_us)(std::int64_t when_us);
  // Shows the visual page (or the text console) as it is now.
  void (*present)();
};

// The display rate used when the display reports none.
constexpr int DEFAULT_DISPLAY_RATE = 60;
constexpr const char* STEP_RATE_SETTING = "HEMELKAM_STEP_RATE";

// Installs a backend's output with the display's refresh rate (Hz; 0 or less: 60) and the stepping
// rate (stepped drawings per second, kept in 1..display rate; 0 or less: the display rate).
// nullptr removes it.
void install_frame_output(const FrameOutput* output, int display_rate, int step_rate);

// The stepping rate for a value of HEMELKAM_STEP_RATE (nullptr or empty: not set) on a display of
// the given rate: a whole number 1..display rate; anything else is brought into range, and then
// `warning` gets one line saying what was used (else it is left empty).
int step_rate_from_setting(const char* value, int display_rate, std::string& warning);

// What is on view, as the graphics layer stamps it (graphics.h, view_stamp): a present is needed
// only when the stamp differs from the one last presented.
struct ViewStamp {
  bool graphics_mode = false;
  std::uint32_t graphics_serial = 0;
  std::uint32_t console_serial = 0;
  bool operator==(const ViewStamp&) const = default;
};

// The layer's moments (see above), each with what is on view at that moment.
void frame_page_complete(const ViewStamp& on_view);
void frame_program_waits(const ViewStamp& on_view);
// A key was taken (a typed one or one of a script): the next flip is no step of a run.
void frame_key_taken();

// The display rate in use (for the backend's own waits and for tests).
int frame_display_rate();

} // namespace pc
