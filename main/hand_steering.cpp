// The view steered by hand: gestures as the key code key::Gesture, and the view they give.
#include "main/hand_steering.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "fields/field_editor.h"
#include "main/loop.h"
#include "main/mouse_walk.h"
#include "platform/frames.h"
#include "platform/graphics.h"
#include "platform/pointer.h"
#include "shared/records.h"
#include "sky/draw.h"

namespace {

struct HandSteering {
  bool given = false;           // key::Gesture given to a read and not yet served
  bool wheel_refused = false;   // the open field refused a gesture; no key typed since
  bool have_drag = false;       // the drag below has its target
  std::uint32_t drag_serial = 0;
  HorizonDirection target{};    // the sky under the drag's press, when it was first served
};

HandSteering hand;

// What waits of a gesture is dropped: a drag up to its release.
void drop_gesture() {
  pc::drop_drag();
  pc::Wheel ignored{};
  pc::take_wheel(ignored);
}

int whole_degrees(double radians) { return static_cast<int>(std::round(rad_to_deg(radians))); }

// Input: whether a typed key waits. Result: true with key::Gesture (or Esc first, while a
// constellation is lit) in code when a gesture waits.
bool next_gesture_key(bool key_typed, std::int16_t& code) {
  if (hand.given) {
    // The gesture given at the last read was not served: the field open then refused to close
    // (with its bell). The rest of the gesture goes.
    hand.given = false;
    hand.wheel_refused = true;
    drop_gesture();
  }
  if (key_typed) hand.wheel_refused = false;
  if (hand.wheel_refused) {
    // A wheel turned on (or a pinch going on) over the field that refused is the same gesture:
    // its notches go without another bell until a key is typed.
    pc::Wheel ignored{};
    pc::take_wheel(ignored);
  }
  if (!pc::gesture_waiting() || key_typed) return false;
  if (status_rows_hidden()) {
    drop_gesture();
    return false;
  }
  if (constellation_shown()) {
    code = key::Esc;
    return true;
  }
  // At most one drawing a display frame: the one before is shown first, and the wait takes the
  // pointer's newest place.
  pc::frame_program_waits(pc::view_stamp());
  hand.given = true;
  code = key::Gesture;
  return true;
}

bool next_pointer_key(bool key_typed, std::int16_t& code) {
  return next_gesture_key(key_typed, code) || MOUSE_WALK.next(key_typed, code);
}

// The view into its fields, where it differs from what they hold.
void enter_view(const HandView& view) {
  if (settings.focal_length != view.focal_length_mm)
    enter_field_value(FieldId::FocalLength, view.focal_length_mm);
  if (settings.view_direction != view.direction_deg)
    enter_field_value(FieldId::ViewDirection, static_cast<std::int32_t>(view.direction_deg));
  if (settings.view_height != view.height_deg) enter_field_value(FieldId::ViewHeight, view.height_deg);
}

} // namespace

HandView gesture_start_view() {
  const double height =
      std::clamp(settings.view_height, double{GESTURE_LOWEST_HEIGHT_DEG}, double{GESTURE_HIGHEST_HEIGHT_DEG});
  const double focal =
      std::clamp(settings.focal_length, double{GESTURE_SHORTEST_FOCAL_MM}, double{GESTURE_LONGEST_FOCAL_MM});
  return {settings.view_direction, static_cast<int>(std::round(height)),
          static_cast<int>(std::round(focal)), settings.linear_projection};
}

HorizonDirection sky_at_pixel(const HandView& view, double x, double y, const FrameMapping& frame) {
  const CameraRay ray = camera_ray_at_pixel(x, y, frame, view.focal_length_mm, view.linear);
  return ray_on_sky(ray, {deg_to_rad(view.direction_deg), deg_to_rad(view.height_deg)});
}

HandView aimed_at(const HandView& view, const HorizonDirection& target, double x, double y,
                  const FrameMapping& frame) {
  const CameraRay ray = camera_ray_at_pixel(x, y, frame, view.focal_length_mm, view.linear);
  const CameraAim near = {deg_to_rad(view.direction_deg), deg_to_rad(view.height_deg)};
  const CameraAim aim = aim_ray_at(target, ray, near, deg_to_rad(GESTURE_LOWEST_HEIGHT_DEG),
                                   deg_to_rad(GESTURE_HIGHEST_HEIGHT_DEG));
  if (!std::isfinite(aim.height_rad) || !std::isfinite(aim.direction_rad)) return view;
  HandView result = view;
  result.height_deg =
      std::clamp(whole_degrees(aim.height_rad), GESTURE_LOWEST_HEIGHT_DEG, GESTURE_HIGHEST_HEIGHT_DEG);
  // The azimuth for the height the field will hold, so that the target's side-to-side place is
  // kept as well as whole degrees allow.
  const double direction = direction_for_height(target, ray, deg_to_rad(result.height_deg), aim.direction_rad);
  if (!std::isfinite(direction)) return view;
  const int degrees = whole_degrees(std::remainder(direction, 2 * astro::PI));
  result.direction_deg = (degrees % 360 + 360) % 360;
  return result;
}

int focal_length_after_notches(int focal_length_mm, int notches) {
  int f = std::clamp(focal_length_mm, GESTURE_SHORTEST_FOCAL_MM, GESTURE_LONGEST_FOCAL_MM);
  for (; notches > 0 && f < GESTURE_LONGEST_FOCAL_MM; --notches)
    f = std::min(GESTURE_LONGEST_FOCAL_MM, std::max(f + 1, static_cast<int>(std::round(f * NOTCH_FACTOR))));
  for (; notches < 0 && f > GESTURE_SHORTEST_FOCAL_MM; ++notches)
    f = std::max(GESTURE_SHORTEST_FOCAL_MM, std::min(f - 1, static_cast<int>(std::round(f / NOTCH_FACTOR))));
  return f;
}

// Only the walk is ever busy: a gesture is taken whole when it is given.
namespace {
bool pointer_keys_busy() { return MOUSE_WALK.busy(); }
} // namespace

const pc::KeySource POINTER_KEYS = {pointer_keys_busy, next_pointer_key};

bool steer_by_hand() {
  hand.given = false;
  hand.wheel_refused = false;
  pc::Drag drag{};
  pc::Wheel wheel{};
  const bool dragged = pc::take_drag(drag);
  const bool wheeled = pc::take_wheel(wheel);
  if (!dragged && !wheeled) return false;
  reset_mouse_walk();
  const FrameMapping frame = frame_mapping();
  HandView view = gesture_start_view();
  if (dragged) {
    // The sky under the press is found once, with the view the drag began from.
    if (!hand.have_drag || drag.serial != hand.drag_serial) {
      hand.have_drag = true;
      hand.drag_serial = drag.serial;
      hand.target = sky_at_pixel(view, drag.press_x, drag.press_y, frame);
    }
    view = aimed_at(view, hand.target, drag.x, drag.y, frame);
  }
  if (wheeled) {
    const HorizonDirection under = sky_at_pixel(view, wheel.x, wheel.y, frame);
    view.focal_length_mm = focal_length_after_notches(view.focal_length_mm, wheel.notches);
    view = aimed_at(view, under, wheel.x, wheel.y, frame);
  }
  enter_view(view);
  return true;
}

void reset_hand_steering() { hand = HandSteering{}; }
