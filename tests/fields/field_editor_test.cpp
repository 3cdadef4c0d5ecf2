// The field editors as the user meets them: typing over a field, the wraps of the date and time
// fields, invalid content with the bell, Esc and Backspace, the end keys, and the Y/N switches
// with the low byte of the keys that end them.
#include <gtest/gtest.h>

#include <string>

#include "fields/field_editor.h"
#include "fields_fixture.h"

namespace fields_test {
namespace {

using enum FieldId;

// Row and columns count from 1 and both ends are included, so the year at 33 to 37 has five cells
// and "2024" is read back as "2024 " with its trailing blank.
struct Layout {
  int row, first, last;
};
// Columns must match where the editors draw, because the text, screen and colour helpers below all
// take their cells from here. A field without a case gives zeros; field_text would then ask for a
// position before the row and substr would throw.
Layout layout_of(FieldId field) {
  switch (field) {
  case Latitude: return {23, 11, 13};
  case Day: return {23, 27, 28};
  case Month: return {23, 30, 31};
  case Year: return {23, 33, 37};
  case Hour: return {23, 46, 47};
  case Minute: return {23, 49, 50};
  case FocalLength: return {23, 68, 72};
  case ViewDirection: return {24, 16, 18};
  case ViewHeight: return {24, 34, 36};
  case LinearProjection: return {24, 59, 59};
  case ShowSun: return {24, 68, 68};
  case ShowPlanets: return {24, 80, 80};
  case AutoStep: return {25, 17, 17};
  case ClockFollow: return {25, 29, 29};
  case StepYears: return {25, 38, 41};
  case StepMonths: return {25, 50, 51};
  case StepDays: return {25, 58, 59};
  case StepHours: return {25, 68, 69};
  case StepMinutes: return {25, 79, 80};
  }
  return {0, 0, 0};
}

// The field's characters in its row buffer.
std::string field_text(FieldId field) {
  const Layout l = layout_of(field);
  // The string index is one less than the column: the day at 27 to 28 is substr(26, 2).
  return status_row_buffer(l.row).substr(static_cast<std::size_t>(l.first - 1),
                                         static_cast<std::size_t>(l.last - l.first + 1));
}
// Reads the cells as displayed, which can differ from the row buffer while a field is open, so the
// tests compare both.
std::string field_on_screen(FieldId field) {
  const Layout l = layout_of(field);
  return row_on_screen(l.row, l.first, l.last);
}
int field_colour(FieldId field) {
  const Layout l = layout_of(field);
  return cells_colour(l.row, l.first, l.last);
}

// Returns double so that one comparison serves the whole-number and the fractional settings alike.
// The default is far outside what the tables expect, so a field missing here fails its test
// instead of passing by chance.
double stored_value(FieldId field) {
  switch (field) {
  case Latitude: return settings.latitude;
  case Day: return settings.day;
  case Month: return settings.month;
  case Year: return settings.year;
  case Hour: return settings.hour;
  case Minute: return settings.minute;
  case FocalLength: return settings.focal_length;
  case ViewDirection: return settings.view_direction;
  case ViewHeight: return settings.view_height;
  case StepYears: return settings.step_years;
  case StepMonths: return settings.step_months;
  case StepDays: return settings.step_days;
  case StepHours: return settings.step_hours;
  case StepMinutes: return settings.step_minutes;
  default: return -1e9;
  }
}

// The default stands for ClockFollow; a further switch needs its own case, or it would silently be
// read from clock_follow.
bool stored_switch(FieldId field) {
  switch (field) {
  case LinearProjection: return settings.linear_projection;
  case ShowSun: return settings.show_sun;
  case ShowPlanets: return settings.show_planets;
  case AutoStep: return settings.auto_step;
  default: return settings.clock_follow;
  }
}

// A numeric field edited to its end: what is stored and what the field shows afterwards.
// The settings start at 15/03/2024 10:30, latitude 52, focal length 12, direction 180, height 45.
struct NumberCase {
  const char* name;
  FieldId field;
  // Typed over the field's present content, with named keys in braces. The string has to finish
  // with an end key, since running out of keys counts as a field still open.
  const char* keys;
  double stored;
  // The full width of the field, with trailing blanks: "135  " for a five-cell focal length.
  const char* shown;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure in place of the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Three tables run through this one test: values that wrap, values kept as typed, and edits with
// corrections. They differ only in the expected value and text.
class NumberFieldEdit : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFieldEdit, StoresTheValueAndShowsTheField) {
  const NumberCase& c = GetParam();
  const Display display = c.field >= StepYears ? EGA350 : VGA480;
  ASSERT_TRUE(edit_with_keys(display, c.field, c.keys)) << "the field is still open";
  EXPECT_EQ(stored_value(c.field), c.stored);
  EXPECT_EQ(field_text(c.field), c.shown);
  EXPECT_EQ(field_on_screen(c.field), c.shown);
  EXPECT_EQ(last_key, key::Tab);
  EXPECT_EQ(current_field, static_cast<int>(c.field));
  EXPECT_EQ(bells(), 0);
}

// Wrapping goes by whole periods in both directions: day 99 is 99 - 3 * 31 = 6, day -5 is -5 + 31
// = 26, minute 99 is 99 - 60 = 39. Days and months start at 1, so 0 becomes 31 or 12, while hour 0
// stays 0. The result is shown again with two digits, "7 " as "07".
const NumberCase WRAPS[] = {
    {"Day0", Day, "00{Tab}", 31, "31"},       {"DayZeroBlank", Day, "0 {Tab}", 31, "31"},
    {"Day32", Day, "32{Tab}", 1, "01"},       {"Day99", Day, "99{Tab}", 6, "06"},
    {"DayMinus5", Day, "-5{Tab}", 26, "26"},  {"DayMinus9", Day, "-9{Tab}", 22, "22"},
    {"Day31", Day, "31{Tab}", 31, "31"},      {"Month0", Month, "00{Tab}", 12, "12"},
    {"Month13", Month, "13{Tab}", 1, "01"},   {"Month99", Month, "99{Tab}", 3, "03"},
    {"MonthMinus9", Month, "-9{Tab}", 3, "03"}, {"Hour24", Hour, "24{Tab}", 0, "00"},
    {"Hour99", Hour, "99{Tab}", 3, "03"},     {"HourMinus1", Hour, "-1{Tab}", 23, "23"},
    {"Hour0", Hour, "0 {Tab}", 0, "00"},      {"Minute60", Minute, "60{Tab}", 0, "00"},
    {"Minute99", Minute, "99{Tab}", 39, "39"}, {"MinuteMinus9", Minute, "-9{Tab}", 51, "51"},
    {"Minute7", Minute, "7 {Tab}", 7, "07"},
};
INSTANTIATE_TEST_SUITE_P(DateAndTimeWrapIntoRange, NumberFieldEdit, ::testing::ValuesIn(WRAPS),
                         [](const auto& test) { return std::string(test.param.name); });

// These fields are neither wrapped nor reformatted. Typing replaces single cells, so "33" over
// "2024 " gives 3324, and at the last cell the position stays put: 1234567 leaves "1234" and then
// 5, 6 and 7 in turn in the fifth cell, 12347. Blanks alone or a lone minus count as 0, yet the
// field keeps showing them.
const NumberCase AS_TYPED[] = {
    {"YearMinus500", Year, "-500 {Tab}", -500, "-500 "},
    {"YearAllBlanks", Year, "     {Tab}", 0, "     "},
    {"YearLoneMinus", Year, "-    {Tab}", 0, "-    "},
    {"YearOverwritesOnlyWhatIsTyped", Year, "33{Tab}", 3324, "3324 "},
    {"YearReplacedWithBlanks", Year, "33   {Tab}", 33, "33   "},
    {"Year99999", Year, "99999{Tab}", 99999, "99999"},
    {"YearMinus9999", Year, "-9999{Tab}", -9999, "-9999"},
    {"YearLastCellKeepsBeingOverwritten", Year, "1234567{Tab}", 12347, "12347"},
    {"LatitudeOutOfRangeIsKept", Latitude, "120{Tab}", 120, "120"},
    {"LatitudeSouth", Latitude, "-5 {Tab}", -5, "-5 "},
    {"FocalLengthZero", FocalLength, "0    {Tab}", 0, "0    "},
    {"FocalLength135", FocalLength, "135{Tab}", 135, "135  "},
    {"FocalLengthMinus99", FocalLength, "-99  {Tab}", -99, "-99  "},
    {"ViewDirection999", ViewDirection, "999{Tab}", 999, "999"},
    {"ViewHeightMinus20", ViewHeight, "-20{Tab}", -20, "-20"},
    {"ViewHeight400", ViewHeight, "400{Tab}", 400, "400"},
    {"StepYearsMinus999", StepYears, "-999{Tab}", -999, "-999"},
    {"StepMonthsAreNotWrapped", StepMonths, "99{Tab}", 99, "99"},
    {"StepMinutesNegative", StepMinutes, "-9{Tab}", -9, "-9"},
    {"StepHoursBlankAfterDigit", StepHours, "7 {Tab}", 7, "7 "},
};
INSTANTIATE_TEST_SUITE_P(StoredAsTyped, NumberFieldEdit, ::testing::ValuesIn(AS_TYPED),
                         [](const auto& test) { return std::string(test.param.name); });

// Backspace removes the cell left of the position and pulls the rest along: "19" makes "1924 ",
// and removing the 9 gives "124  ". In a full field the position is still on the last cell, so
// "12" loses its 1, not its 2. Esc restores the text but not the position, so a following 7 lands
// in the third cell: 2074.
const NumberCase CORRECTIONS[] = {
    {"BackspaceAtTheFirstPositionDoesNothing", Day, "{BS}{Tab}", 15, "15"},
    {"BackspaceAfterTypingTheFieldFull", StepMonths, "12{BS}{Tab}", 2, "2 "},
    {"BackspaceAfterTypingTheDayFull", Day, "12{BS}{Tab}", 2, "02"},
    {"BackspaceShiftsTheRestLeft", Year, "19{BS}{Tab}", 124, "124  "},
    {"BackspaceTwiceFromTheLastCell", Year, "12345{BS}{BS}{Tab}", 125, "125  "},
    {"EscBringsBackTheTextAtOpening", Year, "19{Esc}{Tab}", 2024, "2024 "},
    {"EscKeepsThePosition", Year, "19{Esc}7{Tab}", 2074, "2074 "},
    {"EscAfterBackspace", Year, "19{BS}{Esc}8{Tab}", 2824, "2824 "},
    {"FAndF2AreIgnored", Year, "Ff{F2}9{Tab}", 9024, "9024 "},
};
INSTANTIATE_TEST_SUITE_P(Corrections, NumberFieldEdit, ::testing::ValuesIn(CORRECTIONS),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(NumberFieldEdit, OtherKeysAreIgnoredAndShiftTabEnds) {
  ASSERT_TRUE(edit_with_keys(VGA480, Year, "x{Ins}{Home}{S-Tab}"));
  EXPECT_EQ(settings.year, 2024);
  EXPECT_EQ(last_key, key::ShiftTab);
  EXPECT_EQ(bells(), 0);
}

TEST(NumberFieldEdit, RadiansAreStoredWithTheDegrees) {
  ASSERT_TRUE(edit_with_keys(VGA480, Latitude, "-33{Tab}"));
  EXPECT_EQ(settings.latitude_rad, deg_to_rad(-33));
  ASSERT_TRUE(edit_with_keys(VGA480, ViewHeight, "400{Tab}"));
  EXPECT_EQ(settings.view_height_rad, deg_to_rad(400));
}

// Every one of the twelve end keys ends a numeric edit and stays in last_key.
class NumberFieldEndKey : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(NumberFieldEndKey, EndsTheEdit) {
  const auto& [keys, code] = GetParam();
  ASSERT_TRUE(edit_with_keys(VGA480, Hour, std::string("7 ") + keys));
  EXPECT_EQ(last_key, code);
  EXPECT_EQ(settings.hour, 7);
}

// Character keys have their ASCII code, extended keys 128 plus their scan code: F1 is 128 + 59 =
// 187. D and d are both listed because either case ends the edit; F is absent, as a number field
// ignores it.
INSTANTIATE_TEST_SUITE_P(
    TwelveKeys, NumberFieldEndKey,
    ::testing::Values(std::pair{"{Tab}", 9}, std::pair{"{Enter}", 13}, std::pair{"{S-Tab}", 143},
                      std::pair{"D", 68}, std::pair{"d", 100}, std::pair{"{F1}", 187},
                      std::pair{"{Up}", 200}, std::pair{"{Left}", 203}, std::pair{"{Right}", 205},
                      std::pair{"{Down}", 208}, std::pair{"{End}", 207}, std::pair{"{Del}", 211}));

// Content that does not parse rings the bell at each end key and keeps the field open.
struct InvalidCase {
  const char* name;
  const char* keys;
  const char* shown; // the year field while it stays open
  // One for each end key pressed on content that does not parse, not one for each wrong character.
  int bells;
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidContent : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidContent, RingsTheBellAndKeepsTheFieldOpen) {
  const InvalidCase& c = GetParam();
  EXPECT_FALSE(edit_with_keys(VGA480, Year, c.keys)) << "the edit ended";
  EXPECT_EQ(bells(), c.bells);
  EXPECT_EQ(field_on_screen(Year), c.shown);
  EXPECT_EQ(field_colour(Year), 2);
  // Nothing is stored and the row buffer still holds the field as it was opened.
  EXPECT_EQ(settings.year, 2024);
  EXPECT_EQ(field_text(Year), "2024 ");
  EXPECT_EQ(current_field, static_cast<int>(Year));
}

// The untouched rest of 2024 counts as content too: "1 2" leaves "1 24 ", and a single blank
// leaves " 024 ", a blank before digits. After the bell the position is unchanged, so 12 typed
// after "--" fills the third and fourth cells.
const InvalidCase INVALID[] = {
    {"TwoMinusSigns", "--{Tab}", "--24 ", 1},
    {"BlankBetweenDigits", "1 2{Tab}", "1 24 ", 1},
    {"BlankBeforeADigit", " {Tab}", " 024 ", 1},
    {"MinusAfterADigit", "1-{Tab}", "1-24 ", 1},
    {"EveryEndKeyRings", "--{Tab}{Enter}{F1}{End}", "--24 ", 4},
    {"TypingGoesOnWhereItStood", "--{Tab}12", "--12 ", 1},
};
INSTANTIATE_TEST_SUITE_P(Year, InvalidContent, ::testing::ValuesIn(INVALID),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(InvalidContent, CorrectedContentEndsTheEdit) {
  ASSERT_TRUE(edit_with_keys(VGA480, Year, "1 2{Tab}{Esc}{Tab}"));
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(settings.year, 2024);
}

TEST(EditColours, TheOpenFieldIsGreenAndTheRestoreColourFollows) {
  EXPECT_FALSE(edit_with_keys(VGA480, Year, "19"));
  EXPECT_EQ(field_colour(Year), 2);
  EXPECT_EQ(cells_colour(23, 1, 32), 7);
  EXPECT_EQ(cells_colour(23, 38, 77), 7);

  ASSERT_TRUE(edit_with_keys(VGA480, Year, "19{Tab}", 4));
  EXPECT_EQ(field_colour(Year), 4);
  EXPECT_EQ(cells_colour(23, 1, 32), 7);
}

TEST(EditColours, AnAllBlankFieldShowsNothing) {
  ASSERT_TRUE(edit_with_keys(VGA480, Year, "     {Tab}"));
  EXPECT_EQ(field_colour(Year), 0);
}

TEST(EditColours, GreenIsClampedOnATwoColourDisplay) {
  start_display(VGA480, "1");
  geometry.colour_display = false;
  draw_status_rows();
  set_draw_colour(7);
  EXPECT_THROW(edit_field(Day, 7), pc::KeysExhausted);
  EXPECT_EQ(field_colour(Day), 1);
}

// A switch edited with keys: its setting, what it shows and the key that ended it.
struct SwitchCase {
  const char* name;
  FieldId field;
  const char* keys;
  bool on;
  char shown;
  // Differs from case to case because the editor must leave the ending key's own code in last_key
  // for its caller.
  int end_key;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchEdit : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchEdit, SetsTheSwitchAndEndsWithTheKey) {
  const SwitchCase& c = GetParam();
  const Display display = c.field >= AutoStep ? EGA350 : VGA480;
  ASSERT_TRUE(edit_with_keys(display, c.field, c.keys));
  EXPECT_EQ(stored_switch(c.field), c.on);
  EXPECT_EQ(field_text(c.field), std::string(1, c.shown));
  EXPECT_EQ(field_on_screen(c.field), std::string(1, c.shown));
  EXPECT_EQ(field_colour(c.field), 7);
  EXPECT_EQ(last_key, c.end_key);
  EXPECT_EQ(current_field, static_cast<int>(c.field));
  EXPECT_EQ(bells(), 0);
}

// Y and N in either case set the switch and leave it open, so the last one typed counts. F, f and
// F2 end a switch although a number field ignores them; Esc, Backspace, blank and other letters do
// nothing.
const SwitchCase SWITCHES[] = {
    {"LowerN", ShowSun, "n{Tab}", false, 'N', 9},
    {"UpperN", LinearProjection, "N{Enter}", false, 'N', 13},
    {"BackToY", ShowPlanets, "ny{Tab}", true, 'Y', 9},
    {"LastKeyWins", ShowSun, "nYn{Tab}", false, 'N', 9},
    {"EscBackspaceAndBlankDoNothing", ShowSun, "{Esc}{BS} x{Tab}", true, 'Y', 9},
    {"UpperFEnds", ShowSun, "nF", false, 'N', 70},
    {"LowerFEnds", ShowSun, "f", true, 'Y', 102},
    {"F2Ends", ShowSun, "{F2}", true, 'Y', 188},
    {"F1Ends", ShowSun, "{F1}", true, 'Y', 187},
    {"DelEnds", ShowSun, "n{Del}", false, 'N', 211},
    {"AutoStepOn", AutoStep, "y{S-Tab}", true, 'Y', 143},
    {"ClockFollowOn", ClockFollow, "Y{Down}", true, 'Y', 208},
};
INSTANTIATE_TEST_SUITE_P(YesNo, SwitchEdit, ::testing::ValuesIn(SWITCHES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SwitchEdit, TypingNTakesEffectAtOnce) {
  EXPECT_FALSE(edit_with_keys(VGA480, ShowSun, "n"));
  EXPECT_FALSE(settings.show_sun);
  EXPECT_EQ(field_on_screen(ShowSun), "N");
  EXPECT_EQ(field_colour(ShowSun), 2);
}

TEST(SwitchEdit, TheSwitchFollowsWhatTheFieldShows) {
  start_display(VGA480, "{Tab}");
  draw_status_rows();
  status_rows.row24[67] = 'N'; // the field says N while the setting says on
  set_draw_colour(7);
  edit_field(ShowSun, 7);
  EXPECT_FALSE(settings.show_sun);
}

TEST(SwitchEdit, RedrawsInTheColourItFoundNotTheRestoreColour) {
  ASSERT_TRUE(edit_with_keys(VGA480, ShowSun, "n{Tab}", 4));
  EXPECT_EQ(field_colour(ShowSun), 7);
}

// Blanks may only follow the digits, and a lone minus, blanks or an empty text give 0. The limits
// are those of 32 bits: 2147483647 is accepted, one more is invalid instead of wrapping round.
TEST(FieldNumberParsing, AcceptsDigitsThenBlanksWithALeadingMinus) {
  const struct {
    const char* text;
    bool valid;
    std::int32_t value;
  } cases[] = {{"2024 ", true, 2024}, {"-500 ", true, -500}, {"     ", true, 0},
               {"-    ", true, 0},    {"", true, 0},        {"007", true, 7},
               {"--   ", false, 0},   {"1 2  ", false, 0},  {" 1   ", false, 0},
               {"1-   ", false, 0},   {"12a", false, 0},    {"-", true, 0},
               {"2147483647", true, 2147483647}, {"-2147483647", true, -2147483647},
               {"2147483648", false, 0}, {"99999999999", false, 0}};
  for (const auto& c : cases) {
    const ParsedNumber parsed = parse_field_number(c.text);
    EXPECT_EQ(parsed.valid, c.valid) << '"' << c.text << '"';
    // The value is compared only for valid text, so what an invalid result carries is left open.
    if (c.valid) {
      EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
    }
  }
}

// A switch looks only at the low 8 bits of a key, for the end keys as for Y and N; a number field
// compares its end keys whole. An extended key whose code is 256 + an end key's code (Ctrl-F11 is
// 128 + 137 = 265, low byte 9 like Tab; Ctrl-Up 128 + 141 = 269, low byte 13 like Enter) therefore
// ends a switch edit, leaving its own code for the main loop to drop, and is ignored in a number
// field.
struct WideKeyCase {
  const char* name;
  FieldId field;
  std::uint8_t scan;
  bool ends;
};
void PrintTo(const WideKeyCase& c, std::ostream* os) { *os << c.name; }

class SwitchEndKeyMatchedOnTheWholeCode : public ::testing::TestWithParam<WideKeyCase> {};

TEST_P(SwitchEndKeyMatchedOnTheWholeCode, LowByteDecidesInASwitchOnly) {
  const WideKeyCase& c = GetParam();
  start_display(VGA480, "");
  draw_status_rows();
  set_draw_colour(7);
  ASSERT_TRUE(pc::push_key({0, c.scan}));
  bool ended = true;
  try {
    edit_field(c.field, 7);
  } catch (const pc::KeysExhausted&) {
    ended = false;
  }
  EXPECT_EQ(ended, c.ends);
  EXPECT_EQ(last_key, 128 + c.scan);
  EXPECT_EQ(bells(), 0);
  if (c.ends) {
    EXPECT_EQ(current_field, static_cast<int>(c.field));
    EXPECT_EQ(cells_colour(24, 68, 68), 7); // the switch is drawn again in light grey
    EXPECT_TRUE(settings.show_sun);
  }
}

// The first and last cases send the same key, 265: its low byte 9 ends the switch, while the whole
// code matches no end key of the number field.
const WideKeyCase WIDE_KEYS[] = {
    {"CtrlF11EndsASwitchLikeTab", ShowSun, 137, true},
    {"CtrlUpEndsASwitchLikeEnter", ShowSun, 141, true},
    {"CtrlF11IsIgnoredInANumberField", ViewDirection, 137, false},
};
INSTANTIATE_TEST_SUITE_P(WideKeys, SwitchEndKeyMatchedOnTheWholeCode,
                         ::testing::ValuesIn(WIDE_KEYS),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace fields_test
