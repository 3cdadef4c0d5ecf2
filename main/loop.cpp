// The main interaction loop: one key table driven by last_key, the cursor it owns with its moves,
// and the row-hiding pause.
#include "main/loop.h"

#include <cmath>
#include <string>

#include "fields/navigation.h"
#include "fields/status_rows.h"
#include "main/drawing_runs.h"
#include "main/hand_steering.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/constellation_lookup.h"
#include "sky/draw.h"
#include "texts/catalogue.h"

CursorBox cursor;
std::vector<std::uint8_t> cursor_background;

namespace {

constexpr int DRAWING_COLOUR = 6; // brown: "tekenen" while a single picture is made

// One picture on request: the status word "tekenen" in brown, then the drawing pass.
void single_drawing() {
  draw_status_word(text(Text::status_drawing), DRAWING_COLOUR);
  draw_sky();
}

void release_cursor_background() { std::vector<std::uint8_t>().swap(cursor_background); }

// Where the loop's handlers wait, for the hand's gestures.
struct LoopPlace {
  bool in_lookup = false;   // the constellation lookup, its panels included
  bool rows_hidden = false; // the row-hiding pause
};

LoopPlace place;

} // namespace

bool constellation_shown() { return place.in_lookup; }

bool status_rows_hidden() { return place.rows_hidden; }

void main_loop() {
  bool running = true;
  reopen_latitude_field(); // the first turn opens the latitude field
  centre_cursor();
  while (running) {
    reset_draw_colour();
    switch (last_key) {
    case key::Tab:
    case key::Enter:
      open_next_field();
      break;
    case key::ShiftTab:
      open_previous_field();
      break;
    case key::F1:
    case 'D':
    case 'd':
      if (settings.clock_follow) {
        run_clock_follow();
      } else if (settings.auto_step) {
        run_auto_stepping();
      } else {
        single_drawing();
      }
      centre_cursor();
      break;
    case key::F2:
    case 'F':
    case 'f':
      look_up_constellation();
      break;
    case key::Up:
    case key::Down:
    case key::Left:
    case key::Right:
      move_cursor();
      break;
    case key::Gesture: // a drag or the wheel: the view fields as if typed, then the drawing of F1
      if (steer_by_hand()) {
        single_drawing();
        centre_cursor();
      } else {
        last_key = read_key();
      }
      break;
    case key::End:
      running = false;
      break;
    case key::Del:
      restore_cursor_background();
      hide_status_rows();
      centre_cursor();
      break;
    default: // keys nobody serves are dropped
      last_key = read_key();
      break;
    }
  }
  release_cursor_background();
}

void centre_cursor() {
  cursor.x = static_cast<std::int16_t>(std::round(geometry.centre_x - 3.0));
  cursor.height = static_cast<std::int16_t>(std::round(geometry.screen_height * 7.0 / 480.0));
  cursor.y = static_cast<std::int16_t>(std::round(geometry.centre_y - (cursor.height / 2)));
  save_cursor_background();
}

// Exactly one cursor background is held: the previous one goes before the new one is taken.
void save_cursor_background() {
  release_cursor_background();
  const int right = cursor.x + CURSOR_BOX_WIDTH - 1;
  const int bottom = cursor.y + cursor.height - 1;
  cursor_background.resize(pc::imagesize(cursor.x, cursor.y, right, bottom));
  pc::getimage(cursor.x, cursor.y, right, bottom, cursor_background.data());
}

void restore_cursor_background() {
  if (cursor_background.empty()) return;
  pc::putimage(cursor.x, cursor.y, cursor_background.data(), pc::COPY_PUT);
}

// A refused move leaves the box where it is and shows the cross again.
void move_cursor() {
  restore_cursor_background();
  cursor = cursor_box_after(cursor, last_key);
  save_cursor_background();
  draw_cursor_cross(cursor);
  last_key = read_key();
}

void look_up_constellation() {
  place.in_lookup = true;
  show_constellation(CursorHandover{cursor, restore_cursor_background, hide_status_rows});
  place.in_lookup = false;
}

void hide_status_rows() {
  const int remembered_colour = pc::getcolor();
  set_draw_colour(0); // blanks every cell of the three rows, the status word included
  redraw_status_rows();
  place.rows_hidden = true;
  do {
    last_key = read_key();
  } while (last_key != key::Ins && last_key != key::Esc);
  place.rows_hidden = false;
  set_draw_colour(7);
  redraw_status_rows();
  reopen_latitude_field();
  pc::setcolor(remembered_colour);
}

void reset_cursor() {
  cursor = {};
  place = LoopPlace{};
  release_cursor_background();
}
