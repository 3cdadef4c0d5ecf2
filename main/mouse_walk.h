// The mouse's walk of the "+" cursor: a click on the picture becomes the arrow-key steps that bring
// the cursor to the reachable place nearest the click, given to the program one at a time as it
// reads keys, so that the steps, their limits and every redraw are exactly those of the keys. A
// typed key ends the walk; so does an arrow that does not reach the cursor as the walk's first (a
// field that will not close, the row-hiding pause). An axis on which the cursor stands at its
// limit toward the click is done, the other still walked. After a double click the walk ends
// with F2.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

// The key source of the layer's read_key: the walk's next key, if any.
extern const pc::KeySource MOUSE_WALK;
void reset_mouse_walk();
