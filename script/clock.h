// The scripted PC clock of the replay tool and the web page's ?clock: it starts at a given date
// and time and moves on by a fixed step at each reading of the time.
#pragma once
#include <string_view>

#include "platform/clock.h"

namespace replay {

struct ClockStart {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int step_seconds = 0; // added after each reading of the time; may be negative
};

// The clock's start from YYYY-MM-DDTHH:MM[:SS], the year with four digits, a date of the
// Gregorian calendar (the step is left as it is); false for anything else.
bool parse_clock_text(std::string_view text, ClockStart& start);

// Sets the clock; a month outside 1..12 is clamped, a day beyond the month counts on into the
// next, and the whole stays within the years -999999..999999.
void start_clock(const ClockStart& start);
// The date now; reading it does not move the clock.
pc::Date clock_date();
// The time of day now (hundredths always 0); then the clock moves on by the step.
pc::Time clock_time();

} // namespace replay
