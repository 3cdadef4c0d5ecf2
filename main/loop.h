// The main interaction loop, the cursor it owns and the row-hiding pause.
#pragma once
#include <cstdint>
#include <vector>

#include "sky/cursor.h"

extern CursorBox cursor;
extern std::vector<std::uint8_t> cursor_background; // empty when none is held

void main_loop();
// The box in the middle of the frame, its background taken.
void centre_cursor();
void save_cursor_background();
void restore_cursor_background();
// The cursor box steps by the key in last_key (within its limits), shows the cross, and reads the
// next key into last_key.
void move_cursor();
// The constellation lookup at the cursor, as F2, F and f start it.
void look_up_constellation();
// Del: the three status rows blanked until Ins or Esc, then drawn again; the latitude field next.
void hide_status_rows();
// Whether the constellation lookup (lit, or with its panels) or the row-hiding pause waits for a
// key now.
bool constellation_shown();
bool status_rows_hidden();
// The cursor, its background and the places above back to their state at the start of a run.
void reset_cursor();
