// The view steered by hand: a drag on the picture turns the camera so that the sky under the
// press follows the pointer, the wheel (or a pinch) changes the focal length and keeps the sky
// under the pointer where it was. A gesture reaches the program as the code key::Gesture at a read
// of a key, so that whatever is open first ends as a key ends it: a field by its own end-key check
// (one that refuses stops the gesture, after its one bell; the wheel turned on over it, or a pinch
// going on, rings no more until a key is typed), a lit constellation or its panels by Esc; while
// the status rows are hidden a gesture is dropped. The main loop then has the gesture
// write the view fields as if they were typed and draws as F1 does. Each step follows from the
// press and the pointer now alone, in the fields' whole degrees and millimetres.
#pragma once
#include <cstdint>

#include "astro/astro.h"
#include "platform/keyboard.h"

// The limits a gesture keeps (typed values keep the fields' own wide ones): a gesture first brings
// a height or focal length beyond them to the nearest.
constexpr int GESTURE_LOWEST_HEIGHT_DEG = 0;
constexpr int GESTURE_HIGHEST_HEIGHT_DEG = 90;
constexpr int GESTURE_SHORTEST_FOCAL_MM = 6;
constexpr int GESTURE_LONGEST_FOCAL_MM = 2000;
// One notch of the wheel lengthens the focal length by this factor (or shortens it), rounded to
// whole millimetres and by at least 1 mm.
constexpr double NOTCH_FACTOR = 1.25;

// The view fields a gesture works with.
struct HandView {
  double direction_deg; // azimuth, degrees from north through east (a gesture's result: 0..359)
  int height_deg;       // 0..90
  int focal_length_mm;  // 6..2000
  bool linear;          // the projection
};

// The view of the settings within a gesture's limits.
HandView gesture_start_view();
// The sky at a pixel of the page for a view, in the horizon frame.
HorizonDirection sky_at_pixel(const HandView& view, double x, double y, const FrameMapping& frame);
// The view, in whole degrees, that puts the target on the pixel as nearly as its limits allow
// (the camera never rolled); its focal length and projection are kept.
HandView aimed_at(const HandView& view, const HorizonDirection& target, double x, double y,
                  const FrameMapping& frame);
// The focal length after notches of the wheel (positive: longer), within 6..2000 mm.
int focal_length_after_notches(int focal_length_mm, int notches);

// The key source of the program's loop: the hand's gestures first, then the mouse's walk of the
// cursor.
extern const pc::KeySource POINTER_KEYS;
// The main loop's service of key::Gesture: the waiting drag or turn of the wheel written into the
// view fields; true when a drawing is due, false when nothing waited.
bool steer_by_hand();
void reset_hand_steering();
