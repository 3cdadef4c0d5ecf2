// The field editors of the status rows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "fields/status_rows.h"

struct ParsedNumber {
  bool valid;
  std::int32_t value;
};

void edit_field(FieldId field, int restore_colour);
// A numeric field without a wrap rule given a value as if it had been typed over it (its digits
// from the first column, blanks after) and closed: stored as the editor stores it and drawn in
// the current colour. The value must fit the field's width.
void enter_field_value(FieldId field, std::int32_t value);
void edit_number_field(std::string& row_text, int first_column, int last_column,
                       std::int16_t screen_row, std::int32_t& result);
ParsedNumber parse_field_number(std::string_view field_text);
void draw_field_char(int position, char c);
void edit_yes_no_field(std::string& row_text, int column, std::int16_t screen_row, bool& on);
