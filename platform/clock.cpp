// The system clock in local time.
#include "platform/clock.h"

#include <ctime>

namespace pc {

namespace {

std::tm local_now(long& nanoseconds) {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  nanoseconds = now.tv_nsec;
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local;
}

} // namespace

Date system_date() {
  long ns = 0;
  const std::tm t = local_now(ns);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday};
}

// Seconds stop at 59: a leap second reads as the last second of its minute.
Time system_time() {
  long ns = 0;
  const std::tm t = local_now(ns);
  return {t.tm_hour, t.tm_min, t.tm_sec < 59 ? t.tm_sec : 59, static_cast<int>(ns / 10000000)};
}

} // namespace pc
