// The PC clock.
#pragma once

namespace pc {

struct Date {
  int year, month, day, day_of_week;
};
struct Time {
  int hour, minute, second, hundredths;
};

Date getdate();
Time gettime();

} // namespace pc
