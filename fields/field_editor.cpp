// The editors of the 19 input fields: a line editor for the numeric fields, a switch editor for
// the Y/N fields, and around them the editor of each field, which marks it in green, converts and
// stores what the user left in it and draws it again.
#include "fields/field_editor.h"

#include <cmath>
#include <cstddef>

#include "astro/astro.h"
#include "fields/status_rows.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"

namespace {

constexpr int EDIT_COLOUR = 2; // green: the field being edited

// The field being edited, for draw_field_char.
int editing_first_column = 1;
std::int16_t editing_row = 23;

// The keys that end an edit of a numeric field; the hand's gesture ends it as they do.
bool is_number_end_key(std::int16_t k) {
  switch (k) {
  case key::Tab: case key::Enter: case key::ShiftTab: case 'D': case 'd': case key::F1:
  case key::Up: case key::Left: case key::Right: case key::Down: case key::End: case key::Del:
  case key::Gesture:
    return true;
  default:
    return false;
  }
}

// A switch also ends with the keys of the constellation lookup.
bool is_switch_end_key(std::int16_t k) {
  return is_number_end_key(k) || k == 'F' || k == 'f' || k == key::F2;
}

// The low 16 bits of a 32-bit value, as the 16-bit settings take it.
std::int16_t low_16_bits(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

// Brings day, month, hour and minute into their ranges.
std::int32_t wrapped(Wrap wrap, std::int32_t value) {
  switch (wrap) {
  case Wrap::Day:
    if (value <= 0) value += 31;
    while (value > 31) value -= 31;
    break;
  case Wrap::Month:
    if (value <= 0) value += 12;
    while (value > 12) value -= 12;
    break;
  case Wrap::Hour:
    if (value < 0) value += 24;
    while (value > 23) value -= 24;
    break;
  case Wrap::Minute:
    if (value < 0) value += 60;
    if (value > 59) value -= 60;
    break;
  case Wrap::None:
    break;
  }
  return value;
}

// The row text reaches at least to the column.
void reach_column(std::string& row_text, int column) {
  if (column >= 1 && row_text.size() < static_cast<std::size_t>(column))
    row_text.resize(static_cast<std::size_t>(column), ' ');
}

// A date or time field's value; a different one drops the seconds of the clock reading that set
// the fields (the real sky's): closing a field with its own value keeps them.
template <typename Whole>
void store_date_or_time(Whole& member, Whole value) {
  if (member != value) settings.second = 0;
  member = value;
}

void store_number(FieldId field, std::int32_t value) {
  switch (field) {
  case FieldId::Latitude:
    settings.latitude = low_16_bits(value);
    settings.latitude_rad = deg_to_rad(settings.latitude);
    // The field's end key stores it after every drawing: the exact latitude stays while the
    // field still shows its rounding, a different value replaces it.
    if (std::round(settings.latitude_exact_deg) != settings.latitude)
      settings.latitude_exact_deg = settings.latitude;
    break;
  case FieldId::Day: store_date_or_time(settings.day, low_16_bits(value)); break;
  case FieldId::Month: store_date_or_time(settings.month, low_16_bits(value)); break;
  case FieldId::Year: store_date_or_time(settings.year, value); break;
  case FieldId::Hour: store_date_or_time(settings.hour, low_16_bits(value)); break;
  case FieldId::Minute: store_date_or_time(settings.minute, low_16_bits(value)); break;
  case FieldId::FocalLength: settings.focal_length = value; break;
  case FieldId::ViewDirection: settings.view_direction = value; break;
  case FieldId::ViewHeight:
    settings.view_height = value;
    settings.view_height_rad = deg_to_rad(settings.view_height);
    break;
  case FieldId::StepYears: settings.step_years = value; break;
  case FieldId::StepMonths: settings.step_months = low_16_bits(value); break;
  case FieldId::StepDays: settings.step_days = low_16_bits(value); break;
  case FieldId::StepHours: settings.step_hours = low_16_bits(value); break;
  case FieldId::StepMinutes: settings.step_minutes = low_16_bits(value); break;
  default: break;
  }
}

bool& switch_of(FieldId field) {
  switch (field) {
  case FieldId::LinearProjection: return settings.linear_projection;
  case FieldId::ShowSun: return settings.show_sun;
  case FieldId::ShowPlanets: return settings.show_planets;
  case FieldId::AutoStep: return settings.auto_step;
  default: return settings.clock_follow;
  }
}

void edit_number_in_place(FieldId field, const FieldLayout& layout, int restore_colour) {
  std::string& row_text = status_row_buffer(layout.row);
  reach_column(row_text, layout.last_column);

  set_draw_colour(EDIT_COLOUR);
  draw_text_at(row_text, field_slot(layout));
  current_field = static_cast<int>(field);

  std::int32_t result = 0;
  edit_number_field(row_text, layout.first_column, layout.last_column, layout.row, result);
  const std::int32_t value = wrapped(layout.wrap, result);
  store_number(field, value);

  set_draw_colour(restore_colour);
  if (layout.wrap != Wrap::None) {
    const std::string text = format_zero_padded(value, 2);
    row_text.replace(static_cast<std::size_t>(layout.first_column - 1), 2, text);
  }
  draw_text_at(row_text, field_slot(layout));
}

} // namespace

void edit_field(FieldId field, int restore_colour) {
  if (static_cast<int>(field) < 0 || static_cast<int>(field) >= FIELD_COUNT) return;
  const FieldLayout& layout = field_layout(field);
  if (!layout.yes_no) {
    edit_number_in_place(field, layout, restore_colour);
    return;
  }
  // The switch editor restores the colour it found itself.
  edit_yes_no_field(status_row_buffer(layout.row), layout.first_column, layout.row,
                    switch_of(field));
  current_field = static_cast<int>(field);
}

void enter_field_value(FieldId field, std::int32_t value) {
  if (static_cast<int>(field) < 0 || static_cast<int>(field) >= FIELD_COUNT) return;
  const FieldLayout& layout = field_layout(field);
  if (layout.yes_no || layout.wrap != Wrap::None) return;
  std::string& row_text = status_row_buffer(layout.row);
  reach_column(row_text, layout.last_column);
  const std::size_t width = static_cast<std::size_t>(layout.last_column - layout.first_column + 1);
  std::string text = std::to_string(value);
  text.resize(width, ' ');
  row_text.replace(static_cast<std::size_t>(layout.first_column - 1), width, text);
  store_number(field, parse_field_number(text).value);
  draw_text_at(row_text, field_slot(layout));
}

void draw_field_char(int position, char c) {
  const long long column = static_cast<long long>(editing_first_column) + position - 1;
  if (column < INT16_MIN || column > INT16_MAX) return;
  draw_text_at(std::string(1, c),
               {.first = 1, .last = 1, .column = static_cast<std::int16_t>(column), .row = editing_row});
}

ParsedNumber parse_field_number(std::string_view field_text) {
  const std::size_t w = field_text.size();
  bool valid = true;
  std::int32_t value = 0;
  std::size_t position = 0; // from 0 here
  const bool negative = w > 0 && field_text[0] == '-';
  if (negative) position = 1;
  while (position < w && valid) {
    const char c = field_text[position];
    if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      // No field is wide enough to leave 32 bits; a longer text is refused, not wrapped.
      if (value > (INT32_MAX - digit) / 10) return {false, 0};
      value = value * 10 + digit;
      ++position;
    } else if (c == ' ') {
      for (std::size_t rest = position + 1; rest < w; ++rest)
        if (field_text[rest] != ' ') valid = false;
      break;
    } else {
      valid = false;
    }
  }
  if (negative) value = -value;
  return {valid, valid ? value : 0};
}

void edit_number_field(std::string& row_text, int first_column, int last_column,
                       std::int16_t screen_row, std::int32_t& result) {
  editing_first_column = first_column;
  editing_row = screen_row;
  const int w = last_column - first_column + 1;
  if (w < 1 || first_column < 1) {
    result = 0;
    do last_key = read_key();
    while (!is_number_end_key(last_key));
    return;
  }
  const std::size_t start = static_cast<std::size_t>(first_column - 1);
  const std::size_t width = static_cast<std::size_t>(w);

  std::string work = row_text;
  reach_column(work, last_column);
  const std::string original = work.substr(start, width);
  auto cell = [&](int position) -> char& { return work[start + static_cast<std::size_t>(position - 1)]; };

  int p = 1;
  for (;;) {
    last_key = read_key();
    const char c = static_cast<char>(last_key & 0xFF);
    if ((c >= '0' && c <= '9') || c == '-' || c == ' ') {
      cell(p) = c;
      draw_field_char(p, c);
      if (p < w) ++p;
    } else if (last_key == key::Backspace) {
      if (p > 1) {
        --p;
        for (int j = p; j < w; ++j) {
          cell(j) = cell(j + 1);
          draw_field_char(j, cell(j));
        }
        cell(w) = ' ';
        draw_field_char(w, ' ');
      }
    } else if (last_key == key::Esc) {
      work.replace(start, width, original);
      for (int j = 1; j <= w; ++j) draw_field_char(j, cell(j));
    } else if (is_number_end_key(last_key)) {
      const ParsedNumber parsed = parse_field_number(std::string_view(work).substr(start, width));
      if (parsed.valid) {
        result = parsed.value;
        break;
      }
      pc::bell();
    }
  }
  row_text = work;
}

void edit_yes_no_field(std::string& row_text, int column, std::int16_t screen_row, bool& on) {
  const int remembered = pc::getcolor();
  if (column < 1 || column > INT16_MAX) {
    do last_key = read_key();
    while (!is_switch_end_key(last_key));
    return;
  }
  reach_column(row_text, column);
  char& s = row_text[static_cast<std::size_t>(column - 1)];
  const std::int16_t col = static_cast<std::int16_t>(column);
  auto draw_switch = [&] {
    draw_text_at(std::string(1, s), {.first = 1, .last = 1, .column = col, .row = screen_row});
  };

  set_draw_colour(EDIT_COLOUR);
  draw_switch();
  on = s == 'Y' || s == 'y';
  for (;;) {
    last_key = read_key();
    // A switch looks at the low 8 bits of the key only, for its end keys too.
    const std::int16_t low_byte = static_cast<std::int16_t>(last_key & 0xFF);
    const char c = static_cast<char>(low_byte);
    if (c == 'Y' || c == 'y') {
      on = true;
      s = 'Y';
      draw_switch();
    } else if (c == 'N' || c == 'n') {
      on = false;
      s = 'N';
      draw_switch();
    } else if (is_switch_end_key(low_byte) || last_key == key::Gesture) {
      set_draw_colour(remembered);
      draw_switch();
      return;
    }
  }
}
