// The three status rows under the picture: the 80 x 25 text grid over the graphics screen, the
// row buffers with their fixed texts, the formatting of values into field texts, and the drawing
// of the rows.
#include "fields/status_rows.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"

StatusRows status_rows;

namespace {

// The fixed pieces of row 23; the template values "52" and "12" are the start values.
constexpr std::string_view ROW23_HEAD = "breedtegr 52       datum  ";
constexpr std::string_view ROW23_TIME = "   tijd ";
constexpr std::string_view ROW23_TAIL = "      brandpunt  12           ";

constexpr std::string_view ROW24_TEXT =
    "kijkrichting   180   kijkhoogte  45    lineaire projectie Y    zon Y  planeten Y";
// Row 25 on displays with two video pages.
constexpr std::string_view STEPPING_ROW_TEXT =
    "automat stappen N  kloktijd N  jaren 0   maanden 0 dagen 0    uren 0  minuten 0 ";
// Row 25 on other displays; 0x18..0x1B are the four arrows of the font.
constexpr std::string_view KEY_HELP_TEXT =
    "D,F1=teken \x18\x19\x1A\x1B=cursor F,F2=licht op  G,F3=naam  H,F4=info  Esc=herstel End=stop";

static_assert(ROW23_HEAD.size() == 26 && ROW23_TIME.size() == 8 && ROW23_TAIL.size() == 30);
static_assert(ROW24_TEXT.size() == 80 && STEPPING_ROW_TEXT.size() == 80 &&
              KEY_HELP_TEXT.size() == 80);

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

} // namespace

void reset_status_rows() { status_rows = {}; }

std::string& status_row_buffer(int screen_row) {
  if (screen_row <= 23) return status_rows.row23;
  if (screen_row == 24) return status_rows.row24;
  return status_rows.row25;
}

void move_to_cell(std::int16_t column, std::int16_t row) {
  const int x = (column - 1) * geometry.column_width;
  const int y = geometry.screen_height - (26 - row) * geometry.row_height;
  pc::moveto(x, y);
}

void draw_text_at(const std::string& text, TextSlot slot) {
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

void draw_status_word(const char* word, int colour) {
  set_draw_colour(colour);
  draw_text_at(word, STATUS_WORD_SLOT);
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
  std::string row(ROW23_HEAD);
  row += format_two_digits(settings.day);
  row += "/";
  row += format_two_digits(settings.month);
  row += "/";
  row += format_year_text(settings.year);
  row += ROW23_TIME;
  row += format_two_digits(settings.hour);
  row += ":";
  row += format_two_digits(settings.minute);
  row += ROW23_TAIL;
  return row;
}

void draw_status_rows() {
  set_draw_colour(7);
  status_rows.row23 = build_row23();
  // Columns 78-80 of row 23 stay untouched.
  draw_text_at(status_rows.row23, {.first = 1, .last = 77, .column = 1, .row = 23});
  status_rows.row24 = std::string(ROW24_TEXT);
  draw_text_at(status_rows.row24, {.first = 1, .last = 80, .column = 1, .row = 24});
  status_rows.row25 = std::string(geometry.page_flipping ? STEPPING_ROW_TEXT : KEY_HELP_TEXT);
  draw_text_at(status_rows.row25, {.first = 1, .last = 80, .column = 1, .row = 25});
}

void redraw_status_rows() {
  for (std::int16_t row = 23; row <= 25; ++row) {
    const std::string& text = status_row_buffer(row);
    draw_text_at(text, {.first = 1, .last = static_cast<int>(text.size()), .column = 1, .row = row});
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
