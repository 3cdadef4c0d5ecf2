// Moving between the fields of the status rows.
#pragma once

// The fields the cycle goes through: 12 on displays with one video page, all 19 with two.
int field_cycle_length();
void open_next_field();
void open_previous_field();
