// The PC clock: its date and time records, read through the installed backend, and the system
// clock.
#pragma once

namespace pc {

struct Date {
  int year, month, day, day_of_week;
};
struct Time {
  int hour, minute, second, hundredths;
};

// The clock of the installed backend.
Date getdate();
Time gettime();

// The system clock in local time, for backends that show the real time.
Date system_date();
Time system_time();

} // namespace pc
