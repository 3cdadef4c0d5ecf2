// Complete frames and paced stepping: when the installed output presents, and how long it waits
// before it does. Times are microseconds of the output's own clock; a present belongs to a slot
// on a steady timeline, so that small lateness of the waits does not add up into a slower rate.
#include "platform/frames.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/platform_texts.h"

namespace pc {

namespace {

constexpr std::int64_t MICROSECONDS = 1'000'000;
constexpr std::int64_t LONG_AGO = INT64_MIN / 4;

struct FrameState {
  const FrameOutput* output = nullptr;
  int display_rate = DEFAULT_DISPLAY_RATE;
  int step_rate = DEFAULT_DISPLAY_RATE;
  std::int64_t display_interval = MICROSECONDS / DEFAULT_DISPLAY_RATE;
  std::int64_t step_interval = MICROSECONDS / DEFAULT_DISPLAY_RATE;
  std::int64_t last_slot = LONG_AGO; // the slot of the last present
  bool presented = false;
  // The program waited or took a key since the last flip: the next flip begins a new picture, it
  // does not follow the one before as a step of a run.
  bool run_broken = true;
  ViewStamp last_stamp{};
};

FrameState frames;

// Presents in the given slot: waits for it when it lies ahead; a slot more than one interval in
// the past (the program was busy or idle) starts the timeline again from now.
void present_in_slot(std::int64_t slot, std::int64_t interval, const ViewStamp& on_view) {
  const std::int64_t now = frames.output->now_us();
  if (slot > now)
    frames.output->wait_until_us(slot);
  else if (now - slot > interval)
    slot = now;
  frames.last_stamp = on_view;
  frames.presented = true;
  frames.last_slot = slot;
  frames.output->present();
}

} // namespace

void install_frame_output(const FrameOutput* output, int display_rate, int step_rate) {
  frames = FrameState{};
  frames.output = output;
  frames.display_rate = display_rate > 0 ? display_rate : DEFAULT_DISPLAY_RATE;
  frames.step_rate = step_rate > 0 && step_rate <= frames.display_rate ? step_rate : frames.display_rate;
  frames.display_interval = MICROSECONDS / frames.display_rate;
  frames.step_interval = MICROSECONDS / frames.step_rate;
}

int step_rate_from_setting(const char* value, int display_rate, std::string& warning) {
  warning.clear();
  if (display_rate <= 0) display_rate = DEFAULT_DISPLAY_RATE;
  if (value == nullptr || *value == '\0') return display_rate;
  const PlatformTexts& says = platform_texts;
  // One line: the setting as given, why it was not taken, the rate taken instead.
  const auto line = [&](const std::string& why, int taken) {
    const std::string rate = taken == 1 ? says.one_drawing_per_second
                                        : filled_in(says.drawings_per_second, {std::to_string(taken)});
    return std::string(STEP_RATE_SETTING) + "=" + value + ": " + why + "; " + rate;
  };
  char* end = nullptr;
  const double v = std::strtod(value, &end);
  if (end == value || *end != '\0' || std::isnan(v)) {
    warning = line(says.step_rate_not_a_number, display_rate);
    return display_rate;
  }
  // A number with a fraction is rounded (halves away from zero) before it is held in range.
  const double n = std::round(v);
  if (n < 1) {
    warning = line(says.step_rate_below_one, 1);
    return 1;
  }
  if (n > display_rate) {
    warning = line(says.step_rate_above_display, display_rate);
    return display_rate;
  }
  const int rate = static_cast<int>(n);
  if (n != v) warning = line(says.step_rate_not_whole, rate);
  return rate;
}

void frame_page_complete(const ViewStamp& on_view) {
  if (!frames.output) return;
  const std::int64_t interval = frames.run_broken ? frames.display_interval : frames.step_interval;
  frames.run_broken = false;
  present_in_slot(frames.last_slot + interval, interval, on_view);
}

void frame_program_waits(const ViewStamp& on_view) {
  if (!frames.output) return;
  frames.run_broken = true;
  if (frames.presented && on_view == frames.last_stamp) return;
  present_in_slot(frames.last_slot + frames.display_interval, frames.display_interval, on_view);
}

void frame_key_taken() { frames.run_broken = true; }

int frame_display_rate() { return frames.display_rate; }

} // namespace pc
