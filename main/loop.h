// The main interaction loop and the cursor's resting place.
#pragma once
#include <cstdint>
#include <vector>

extern std::int16_t cursor_x;
extern std::int16_t cursor_y;
extern std::int16_t cursor_height;
extern std::vector<std::uint8_t> cursor_background; // empty when none is held

void main_loop();
void centre_cursor();
void save_cursor_background();
void restore_cursor_background();
void hide_status_rows();
