// The day count: the calendar reform and its ten repeated days, the years before Christ, the year
// 0, the ends of the permitted range, and an independent day-by-day count across all of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "astro/astro.h"

namespace {

struct DateCount {
  std::int32_t day, month, year;
  std::int32_t count;
};
void PrintTo(const DateCount& c, std::ostream* os) {
  *os << c.day << "-" << c.month << "-" << c.year;
}


class DayNumber : public testing::TestWithParam<DateCount> {};

TEST_P(DayNumber, CountsTheDate) {
  const DateCount c = GetParam();
  EXPECT_EQ(day_number(c.day, c.month, c.year), c.count)
      << c.day << "-" << c.month << "-" << c.year;
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, DayNumber,
    testing::Values(
        // The reform: 4 and 15 October 1582 are consecutive days.
        DateCount{4, 10, 1582, 577736}, DateCount{15, 10, 1582, 577737},
        // The dates that never existed are read as Gregorian dates and repeat the ten days
        // before the reform.
        DateCount{5, 10, 1582, 577727}, DateCount{25, 9, 1582, 577727},
        DateCount{14, 10, 1582, 577736},
        // Julian Day Number minus 1 721 424.
        DateCount{23, 9, 1999, 2451445 - 1721424}, DateCount{1, 1, 2000, 2451545 - 1721424},
        // Around the birth of Christ: year 1 BC (-1) is a leap year, year 0 counts like year 1.
        DateCount{1, 1, 1, 0}, DateCount{31, 12, -1, -1}, DateCount{1, 1, -1, -366},
        DateCount{29, 2, -1, -307}, DateCount{1, 1, 0, 0}, DateCount{31, 12, 0, 364},
        // 101 BC is the first year before Christ whose leap status differs from the Julian.
        DateCount{28, 2, -101, -36832}, DateCount{1, 3, -101, -36831},
        // The ends of the permitted range.
        DateCount{1, 1, -9999, -3652060}, DateCount{31, 12, 99999, 36523885}));

// Days from 28 February to 1 March: 2 in a leap year, 1 in a common year.
struct LeapCase {
  std::int32_t year;
  std::int32_t february_end_to_march;
};
void PrintTo(const LeapCase& c, std::ostream* os) { *os << "year " << c.year; }


class LeapYears : public testing::TestWithParam<LeapCase> {};

TEST_P(LeapYears, FebruaryHasItsLeapDay) {
  const LeapCase c = GetParam();
  EXPECT_EQ(day_number(1, 3, c.year) - day_number(28, 2, c.year), c.february_end_to_march)
      << "year " << c.year;
}

INSTANTIATE_TEST_SUITE_P(Calendar, LeapYears,
                         testing::Values(LeapCase{-1, 2}, LeapCase{-5, 2}, LeapCase{-97, 2},
                                         LeapCase{-101, 1}, LeapCase{-401, 2}, LeapCase{-2, 1},
                                         LeapCase{0, 1}, LeapCase{4, 2}, LeapCase{1500, 2},
                                         LeapCase{1700, 1}, LeapCase{1900, 1}, LeapCase{2000, 2},
                                         LeapCase{2001, 1}, LeapCase{99996, 2},
                                         LeapCase{-9997, 2}));

TEST(DayNumber, TheTenRepeatedOctoberDaysFollowTheTenDaysBeforeTheReform) {
  for (std::int32_t k = 0; k < 10; ++k) {
    EXPECT_EQ(day_number(5 + k, 10, 1582), 577727 + k) << "day " << 5 + k;
    EXPECT_EQ(day_number(5 + k, 10, 1582), day_number(25 + k, 9, 1582)) << "day " << 5 + k;
  }
}

TEST(DayNumber, DaysBeyondTheMonthEndCountOn) {
  EXPECT_EQ(day_number(31, 4, 2001), day_number(1, 5, 2001));
  EXPECT_EQ(day_number(31, 4, -450), day_number(1, 5, -450));
  EXPECT_EQ(day_number(30, 2, 1999), day_number(2, 3, 1999));
}

// No caller passes a date outside the calendar's range; one that arrives anyway is clipped to
// it instead of overflowing the 32-bit count or reading outside the month table.
TEST(DayNumber, InputsOutsideTheRangeAreClipped) {
  EXPECT_EQ(day_number(INT32_MAX, 12, INT32_MAX), day_number(32767, 12, 99999));
  EXPECT_EQ(day_number(INT32_MIN, 1, INT32_MIN), day_number(-32768, 1, -9999));
  EXPECT_EQ(day_number(1, 13, 2000), day_number(1, 12, 2000));
  EXPECT_EQ(day_number(1, 0, 2000), day_number(1, 1, 2000));
  EXPECT_EQ(days_between(32767, 12, 99999, -32768, 1, -9999),
            day_number(32767, 12, 99999) - day_number(-32768, 1, -9999));
}

TEST(DaysBetween, FirstDateMinusSecondDate) {
  EXPECT_EQ(days_between(1, 1, 2000, 23, 9, 1999), 100);
  EXPECT_EQ(days_between(23, 9, 1999, 23, 9, 1999), 0);
  EXPECT_EQ(days_between(22, 9, 1999, 23, 9, 1999), -1);
  EXPECT_EQ(days_between(31, 12, 99999, 1, 1, -9999), 36523885 + 3652060);
  EXPECT_EQ(days_between(1, 1, -9999, 31, 12, 99999), -36523885 - 3652060);
}

// The calendar as a plain walk through the days, written from the calendar rules themselves:
// Julian years up to 4 October 1582, then 15 October 1582 and Gregorian years; counting backwards
// from 31 December -1 (day -1), a year Y <= -1 has 29 February when Y + 1 is divisible by 4 and
// either not by 100 or by 400; the year 0 repeats the counts of the year 1; the ten dates
// 5..14 October 1582 repeat 25 September..4 October.
struct WalkedDay {
  std::int16_t day, month;
  std::int32_t year;
  std::int32_t count;
};

bool has_leap_day(std::int32_t y) {
  if (y <= -1) {
    const std::int32_t z = y + 1;
    return z % 4 == 0 && (z % 100 != 0 || z % 400 == 0);
  }
  if (y == 0) return false;
  if (y <= 1582) return y % 4 == 0;
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

std::int16_t day16(int v) { return static_cast<std::int16_t>(v); }

int days_in_month(int month, std::int32_t year) {
  static const int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && has_leap_day(year) ? 29 : lengths[month];
}

// Visits every day from 1 January first_year to 31 December last_year with its walked count.
template <typename Visit>
void walk_calendar(std::int32_t first_year, std::int32_t last_year, Visit visit) {
  // Backwards from 31 December -1.
  std::int32_t count = -1;
  for (std::int32_t y = -1; y >= first_year; --y)
    for (int m = 12; m >= 1; --m)
      for (int d = days_in_month(m, y); d >= 1; --d) visit(WalkedDay{day16(d), day16(m), y, count--});
  // Forwards from 1 January 1, and the year 0 beside the year 1.
  count = 0;
  std::int32_t september_25_1582 = 0;
  for (std::int32_t y = 1; y <= last_year; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= days_in_month(m, y); ++d) {
        if (y == 1582 && m == 10 && d == 5) {
          for (int k = 0; k < 10; ++k) visit(WalkedDay{day16(5 + k), 10, 1582, september_25_1582 + k});
          d = 14;
          continue;
        }
        if (y == 1582 && m == 9 && d == 25) september_25_1582 = count;
        visit(WalkedDay{day16(d), day16(m), y, count});
        if (y == 1 && first_year <= 0) visit(WalkedDay{day16(d), day16(m), 0, count});
        ++count;
      }
}

TEST(DaysBetween, AgreesWithADayByDayWalkOverTheWholeRange) {
  std::int64_t visited = 0;
  walk_calendar(-9999, 99999, [&](const WalkedDay& w) {
    ++visited;
    if (days_between(w.day, w.month, w.year, 1, 1, 1) != w.count)
      ADD_FAILURE() << w.day << "-" << w.month << "-" << w.year << ": "
                    << days_between(w.day, w.month, w.year, 1, 1, 1) << ", walked " << w.count;
  });
  EXPECT_EQ(visited, 36523885 + 3652060 + 1 + 365 + 10);
}

TEST(DaysBetween, AgreesWithTheWalkForRandomPairsAcrossYearZeroAndTheReform) {
  std::vector<WalkedDay> days;
  walk_calendar(-1300, 2500, [&](const WalkedDay& w) { days.push_back(w); });
  std::mt19937 random(20000101);
  std::uniform_int_distribution<std::size_t> pick(0, days.size() - 1);
  for (int i = 0; i < 100000; ++i) {
    const WalkedDay& a = days[pick(random)];
    const WalkedDay& b = days[pick(random)];
    ASSERT_EQ(days_between(a.day, a.month, a.year, b.day, b.month, b.year), a.count - b.count)
        << a.day << "-" << a.month << "-" << a.year << " minus " << b.day << "-" << b.month
        << "-" << b.year;
  }
}

} // namespace
