// The three status rows under the picture: the 80 x 25 text grid over the graphics screen, the
// row buffers with their fixed texts, the formatting of values into field texts, and the drawing
// of the rows.
#include "fields/status_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "texts/catalogue.h"

StatusRows status_rows;

namespace {

constexpr std::string_view FULL_BLOCK = "\xDB";

// Pads the text with blanks to the given length; a longer text is kept whole.
std::string padded(std::string text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

// Puts the first characters of `piece`, as many as the field is wide, into the field's columns of
// the row, as far as the row reaches.
void put_into_field(std::string& row, const FieldLayout& field, const std::string& piece) {
  const std::size_t start = static_cast<std::size_t>(field.first_column - 1);
  const std::size_t count = static_cast<std::size_t>(field.last_column - field.first_column + 1);
  for (std::size_t i = 0; i < count && i < piece.size() && start + i < row.size(); ++i)
    row[start + i] = piece[i];
}

// The glyph cell width at which the font's own advance puts consecutive characters in
// consecutive cells.
constexpr int FONT_ADVANCE = pc::FONT_PIXELS;

// What a row's picture depends on besides its text: the colour and the screen.
struct RowLook {
  int colour = 0;
  int screen_width = 0, screen_height = 0, column_width = 0, row_height = 0;
  int max_x = 0, max_y = 0, max_colour = 0;
  bool operator==(const RowLook&) const = default;
};
RowLook row_look(int colour) {
  return {colour, geometry.screen_width, geometry.screen_height, geometry.column_width,
          geometry.row_height, pc::getmaxx(), pc::getmaxy(), pc::getmaxcolor()};
}

// One status row as drawn in full on a cleared page: the picture of its band with everything it
// was drawn from, so that an unchanged row is put back instead of drawn cell by cell. While
// stepping, only row 23 changes.
struct RowRendering {
  bool valid = false;
  std::string text;
  RowLook look;
  int end_x = 0, end_y = 0; // where drawing the row leaves the current position
  std::vector<std::uint8_t> band;
};
RowRendering row_renderings[3]; // rows 23, 24, 25

bool rendering_matches(const RowRendering& r, const std::string& text, int colour) {
  return r.valid && r.look == row_look(colour) && r.text == text;
}

// The top pixel row of a text row of the grid (row 25 the lowest on the screen).
int row_top(int row) { return geometry.screen_height - (26 - row) * geometry.row_height; }

// The whole buffer of the row into the row's cells from column 1.
TextSlot whole_row(std::int16_t row) {
  return {.first = 1, .last = static_cast<int>(status_row_buffer(row).size()), .column = 1,
          .row = row};
}

// The row drawn from its buffer, in full, in the current colour.
void redraw_status_row(std::int16_t row) { draw_text_at(status_row_buffer(row), whole_row(row)); }

// Characters first..last of the text into consecutive cells of 8 pixels from the column on, in
// two passes of glyphs: the full blocks in colour 0, then the text's characters in the colour.
// As no glyph reaches into the next cell, this gives the pixels of drawing cell after cell.
void draw_text_in_one_pass(const std::string& text, TextSlot slot, long long count, int colour) {
  const int y = row_top(slot.row);
  const int x = (slot.column - 1) * FONT_ADVANCE;
  pc::moveto(x, y);
  set_draw_colour(0);
  pc::outtext(std::string(static_cast<std::size_t>(count), FULL_BLOCK[0]));
  pc::setcolor(colour); // exactly the colour found at entry
  // The cells whose position lies inside the text; the others are only blanked.
  const long long from = std::max(0LL, 1LL - slot.first);
  const long long to = std::min(count - 1, static_cast<long long>(text.size()) - slot.first);
  if (from <= to) {
    pc::moveto(x + static_cast<int>(from) * FONT_ADVANCE, y);
    pc::outtext(std::string_view(&text[static_cast<std::size_t>(slot.first + from - 1)],
                                 static_cast<std::size_t>(to - from + 1)));
  }
  pc::moveto(x + static_cast<int>(count) * FONT_ADVANCE, y); // where the last cell leaves it
}

} // namespace

void reset_status_rows() {
  status_rows = {};
  for (RowRendering& r : row_renderings) r = {};
}

std::string& status_row_buffer(int screen_row) {
  if (screen_row <= 23) return status_rows.row23;
  if (screen_row == 24) return status_rows.row24;
  return status_rows.row25;
}

void move_to_cell(std::int16_t column, std::int16_t row) {
  const int x = (column - 1) * geometry.column_width;
  pc::moveto(x, row_top(row));
}

void draw_text_at(const std::string& text, TextSlot slot) {
  const long long count = static_cast<long long>(slot.last) - slot.first + 1;
  // Cells of the font's own width, all on the screen: one pass of glyphs does it.
  const long long last_cell = slot.column + count - 1;
  if (geometry.column_width == FONT_ADVANCE && count >= 1 && slot.column >= 1 &&
      (last_cell - 1) * FONT_ADVANCE < geometry.screen_width) {
    pc::settextstyle(0, 0, 1);
    draw_text_in_one_pass(text, slot, count, pc::getcolor());
    return;
  }
  draw_text_cell_by_cell(text, slot);
}

void draw_text_cell_by_cell(const std::string& text, TextSlot slot) {
  pc::settextstyle(0, 0, 1);
  const int colour = pc::getcolor();
  const long long count = static_cast<long long>(slot.last) - slot.first + 1;
  for (long long i = 0; i < count; ++i) {
    const long long cell = slot.column + i;
    // Cells right of the screen show nothing; the grid never reaches that far for the callers.
    if (cell > INT16_MAX || (cell - 1) * geometry.column_width >= geometry.screen_width) break;
    const std::int16_t c = static_cast<std::int16_t>(cell);
    move_to_cell(c, slot.row);
    set_draw_colour(0);
    pc::outtext(FULL_BLOCK);
    pc::setcolor(colour); // exactly the colour found at entry
    const long long position = slot.first + i; // from 1
    if (position >= 1 && position <= static_cast<long long>(text.size())) {
      move_to_cell(c, slot.row);
      pc::outtext(std::string_view(&text[static_cast<std::size_t>(position - 1)], 1));
    }
  }
}

void draw_status_word(std::string_view word, int colour) {
  set_draw_colour(colour);
  draw_text_at(std::string(word), STATUS_WORD_SLOT);
}

std::int32_t power_of_ten(int k) {
  std::int32_t p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

std::string format_two_digits(int n) {
  if (n >= 0 && n < 10) return "0" + std::to_string(n);
  return std::to_string(n);
}

std::string format_zero_padded(std::int32_t value, int n) {
  std::string text;
  // The magnitude in 64 bits, so that the most negative value has one too.
  long long magnitude = value;
  if (value < 0) {
    text = "-";
    magnitude = -magnitude;
    --n;
  }
  for (int i = 1; i <= n; ++i) {
    // The digit of 10^(n - i); a 32-bit value has none above 10^9.
    const int exponent = n - i;
    const int digit = exponent > 9 ? 0 : static_cast<int>((magnitude / power_of_ten(exponent)) % 10);
    text += static_cast<char>('0' + digit);
  }
  return text;
}

std::string format_year_text(std::int32_t year) { return padded(std::to_string(year), 5); }

std::string format_focal_text(double focal_length) {
  // The field holds at most five characters, so every stored value lies well inside 32 bits;
  // anything else is held at the nearest 32-bit value before the conversion.
  double rounded = std::round(focal_length);
  if (std::isnan(rounded)) rounded = 0.0;
  if (rounded < -2147483648.0) rounded = -2147483648.0;
  if (rounded > 2147483647.0) rounded = 2147483647.0;
  return format_year_text(static_cast<std::int32_t>(rounded));
}

std::string format_latitude_text(std::int16_t latitude) {
  return padded(std::to_string(latitude), 3);
}

std::string build_row23() {
  // The fixed pieces come from the catalogue, with the template values "52" and "12" (the start
  // values) in their columns.
  std::string row(text(Text::status_row23_head));
  row += format_two_digits(settings.day);
  row += "/";
  row += format_two_digits(settings.month);
  row += "/";
  row += format_year_text(settings.year);
  row += text(Text::status_row23_time);
  row += format_two_digits(settings.hour);
  row += ":";
  row += format_two_digits(settings.minute);
  row += text(Text::status_row23_tail);
  return row;
}

void draw_status_rows() {
  set_draw_colour(7);
  status_rows.row23 = build_row23();
  // The start latitude of the command line (52, the template's, unless --latitude gave another).
  put_into_field(status_rows.row23, field_layout(FieldId::Latitude),
                 format_latitude_text(settings.latitude));
  // Columns 78-80 of row 23 stay untouched.
  draw_text_at(status_rows.row23, {.first = 1, .last = 77, .column = 1, .row = 23});
  status_rows.row24 = std::string(text(Text::status_row24));
  draw_text_at(status_rows.row24, {.first = 1, .last = 80, .column = 1, .row = 24});
  status_rows.row25 =
      std::string(text(geometry.page_flipping ? Text::status_row25_stepping : Text::status_key_help));
  draw_text_at(status_rows.row25, {.first = 1, .last = 80, .column = 1, .row = 25});
}

void redraw_status_rows() {
  for (std::int16_t row = 23; row <= 25; ++row) redraw_status_row(row);
}

void redraw_status_rows_cell_by_cell() {
  for (std::int16_t row = 23; row <= 25; ++row)
    draw_text_cell_by_cell(status_row_buffer(row), whole_row(row));
}

void redraw_status_rows_on_cleared_page() {
  // Rows lower than a glyph would reach into the next one; they are simply drawn.
  if (geometry.row_height < 8) {
    redraw_status_rows();
    return;
  }
  const int colour = pc::getcolor();
  for (std::int16_t row = 23; row <= 25; ++row) {
    const std::string& text = status_row_buffer(row);
    const int top = row_top(row);
    const int right = geometry.screen_width - 1, bottom = top + geometry.row_height - 1;
    RowRendering& r = row_renderings[row - 23];
    if (rendering_matches(r, text, colour)) {
      pc::putimage(0, top, r.band.data(), pc::COPY_PUT);
      pc::moveto(r.end_x, r.end_y);
      continue;
    }
    redraw_status_row(row);
    r.valid = false;
    const std::size_t size = pc::imagesize(0, top, right, bottom);
    if (size == 0) continue;
    r.band.resize(size);
    pc::getimage(0, top, right, bottom, r.band.data());
    r.text = text;
    r.look = row_look(colour);
    r.end_x = pc::getx();
    r.end_y = pc::gety();
    r.valid = true;
  }
}

void refresh_date_time_fields() {
  set_draw_colour(7);
  std::string& row = status_rows.row23;
  row = build_row23();
  // The template values of latitude and focal length give way to the settings.
  put_into_field(row, field_layout(FieldId::Latitude), format_latitude_text(settings.latitude));
  put_into_field(row, field_layout(FieldId::FocalLength), format_focal_text(settings.focal_length));
  for (const FieldId field :
       {FieldId::Day, FieldId::Month, FieldId::Year, FieldId::Hour, FieldId::Minute})
    draw_text_at(row, field_slot(field_layout(field)));
}
