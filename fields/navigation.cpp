// Moving between the fields of the status rows: a fixed cycle in field order, 12 fields on
// displays with one video page (rows 23 and 24), all 19 on displays with two (rows 23 to 25).
#include "fields/navigation.h"

#include "fields/field_editor.h"
#include "fields/status_rows.h"
#include "platform/graphics.h"
#include "shared/records.h"

namespace {

constexpr int SHORT_CYCLE = static_cast<int>(FieldId::ShowPlanets) + 1; // Latitude .. ShowPlanets
constexpr int LONG_CYCLE = FIELD_COUNT;                                 // Latitude .. StepMinutes

// A field outside the display's cycle never stays current; should one, the cycle starts over.
bool in_cycle(int field) { return field >= 0 && field < field_cycle_length(); }

} // namespace

int field_cycle_length() { return geometry.page_flipping ? LONG_CYCLE : SHORT_CYCLE; }

void open_next_field() {
  const int n = field_cycle_length();
  const int next = in_cycle(current_field) ? (current_field + 1) % n : 0;
  edit_field(static_cast<FieldId>(next), pc::getcolor());
}

void open_previous_field() {
  const int n = field_cycle_length();
  const int previous = in_cycle(current_field) ? (current_field + n - 1) % n : n - 1;
  edit_field(static_cast<FieldId>(previous), pc::getcolor());
}
