// The field editors of the status rows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum FieldId : int {
  Latitude = 0, Day, Month, Year, Hour, Minute, FocalLength, ViewDirection, ViewHeight,
  LinearProjection, ShowSun, ShowPlanets, AutoStep, ClockFollow, StepYears, StepMonths, StepDays,
  StepHours, StepMinutes
};
constexpr int FIELD_COUNT = 19;

struct ParsedNumber {
  bool valid;
  std::int32_t value;
};

void edit_field(FieldId field, int restore_colour);
void edit_number_field(std::string& row_text, int first_column, int last_column,
                       std::int16_t screen_row, std::int32_t& result);
ParsedNumber parse_field_number(std::string_view field_text);
void draw_field_char(int position, char c);
void edit_yes_no_field(std::string& row_text, int column, std::int16_t screen_row, bool& on);
