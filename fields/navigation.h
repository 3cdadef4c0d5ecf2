// Moving between the fields of the status rows.
#pragma once

void open_next_field();
void open_previous_field();
