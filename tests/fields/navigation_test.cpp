// Moving between the fields: the short cycle of one-page displays and the long cycle of two-page
// displays, forwards and backwards, with the field opened in the caller's colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/navigation.h"
#include "fields_fixture.h"

namespace fields_test {
namespace {

using enum FieldId;
// Field numbers are plain ints in `current_field` and in the expected lists, while the enumerators
// are scoped, so each comparison needs this cast.
constexpr int number_of(FieldId field) { return static_cast<int>(field); }

// Opens `count` fields one after the other from `from`, each edit ended by `end_key`, and gives
// the fields opened.
std::vector<int> walk(Display display, int from, bool forward, int count,
                      const std::string& end_key) {
  // One end key is queued for each edit. A surplus edit would find no key waiting.
  std::string keys;
  for (int i = 0; i < count; ++i) keys += end_key;
  start_display(display, keys);
  draw_status_rows();
  // `start_display` sets `current_field` to 0, so the starting field has to be stored after it.
  current_field = from;
  std::vector<int> opened;
  for (int i = 0; i < count; ++i) {
    // The field is opened in the colour current at the call, so each step starts again from light
    // grey.
    set_draw_colour(7);
    if (forward) open_next_field();
    else open_previous_field();
    opened.push_back(current_field);
  }
  return opened;
}

// Both ends are included and the direction follows their order: `range(11, 0)` gives twelve
// numbers counting down, `range(11, 11)` gives one.
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  if (first <= last) for (int i = first; i <= last; ++i) v.push_back(i);
  else for (int i = first; i >= last; --i) v.push_back(i);
  return v;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FieldCycle, OnePageDisplayWalksTwelveFieldsForwards) {
  EXPECT_EQ(walk(VGA480, 0, true, 13, "{Tab}"), range(1, 11) + range(0, 1));
}

TEST(FieldCycle, OnePageDisplayWalksTwelveFieldsBackwards) {
  EXPECT_EQ(walk(VGA480, 0, false, 13, "{S-Tab}"), range(11, 0) + range(11, 11));
}

TEST(FieldCycle, TwoPageDisplayWalksNineteenFieldsForwards) {
  EXPECT_EQ(walk(EGA350, 0, true, 20, "{Enter}"), range(1, 18) + range(0, 1));
}

TEST(FieldCycle, TwoPageDisplayWalksNineteenFieldsBackwards) {
  EXPECT_EQ(walk(EGA350, 0, false, 20, "{S-Tab}"), range(18, 0) + range(18, 18));
}

struct Step {
  Display display;
  int from;
  bool forward;
  int opened;
};

TEST(FieldCycle, TheEndsOfBothCycles) {
  const Step steps[] = {
      {VGA480, 0, false, number_of(ShowPlanets)}, {EGA350, 0, false, number_of(StepMinutes)},
      {VGA480, 11, true, number_of(Latitude)},    {EGA350, 11, true, number_of(AutoStep)},
      {EGA350, 18, true, number_of(Latitude)},    {EGA350, 12, false, number_of(ShowPlanets)},
      // after a drawing: field 1 and Shift-Tab open the latitude field on both kinds
      {VGA480, 1, false, number_of(Latitude)},    {EGA350, 1, false, number_of(Latitude)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.display.name) + " from " + std::to_string(s.from) +
                 (s.forward ? " next" : " previous"));
    EXPECT_EQ(walk(s.display, s.from, s.forward, 1, "{Tab}"), std::vector<int>{s.opened});
  }
}

TEST(FieldCycle, EnterEndsAnEditLikeTab) {
  walk(VGA480, 4, true, 1, "{Enter}");
  EXPECT_EQ(current_field, number_of(Minute));
  EXPECT_EQ(last_key, key::Enter);
}

TEST(FieldCycle, TheFieldIsRedrawnInTheColourCurrentAtTheCall) {
  start_display(VGA480, "{Tab}");
  draw_status_rows();
  current_field = number_of(Month);
  set_draw_colour(5);
  open_next_field();
  EXPECT_EQ(current_field, number_of(Year));
  EXPECT_EQ(cells_colour(23, 33, 37), 5);
  EXPECT_EQ(cells_colour(23, 27, 31), 7);
}

TEST(FieldCycle, AFieldOutsideTheShortCycleStartsItOver) {
  EXPECT_EQ(walk(VGA480, number_of(StepYears), true, 1, "{Tab}"), std::vector<int>{number_of(Latitude)});
  EXPECT_EQ(walk(VGA480, number_of(StepYears), false, 1, "{Tab}"), std::vector<int>{number_of(ShowPlanets)});
}

} // namespace
} // namespace fields_test
