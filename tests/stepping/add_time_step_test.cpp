// The stepping calendar and one step of the date and time: the month lengths, the carries from
// minutes up to years, the borrowed month, the day limit and the missing year 0, as a table, and
// over many random dates against a count of minutes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <tuple>

#include "fields/stepping.h"

namespace {

struct MonthCase {
  int month;
  std::int64_t year;
  int days;
};

void PrintTo(const MonthCase& c, std::ostream* out) { *out << "month " << c.month << " of " << c.year; }

class DaysInMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(DaysInMonth, FollowsTheFourYearRule) {
  const MonthCase c = GetParam();
  EXPECT_EQ(days_in_month(c.month, c.year), c.days) << "month " << c.month << " year " << c.year;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DaysInMonth,
    ::testing::Values(MonthCase{0, 2023, 31}, MonthCase{1, 2023, 31}, MonthCase{3, 2023, 31},
                      MonthCase{4, 2023, 30}, MonthCase{6, 2023, 30}, MonthCase{7, 2023, 31},
                      MonthCase{8, 2023, 31}, MonthCase{9, 2023, 30}, MonthCase{10, 2023, 31},
                      MonthCase{11, 2023, 30}, MonthCase{12, 2023, 31},
                      // February: no century exception, negative years counted historically.
                      MonthCase{2, 2024, 29}, MonthCase{2, 2023, 28}, MonthCase{2, 1900, 29},
                      MonthCase{2, 2000, 29}, MonthCase{2, 0, 29}, MonthCase{2, -1, 29},
                      MonthCase{2, -5, 29}, MonthCase{2, -4, 28}, MonthCase{2, -2, 28},
                      MonthCase{2, 99999, 28}, MonthCase{2, -9999, 28},
                      // Months that do not exist have no days.
                      MonthCase{-1, 2023, 0}, MonthCase{13, 2023, 0}, MonthCase{32767, 2023, 0}));

struct Moment {
  std::int64_t year;
  int month, day, hour, minute;
  bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
  return out << m.day << "/" << m.month << "/" << m.year << " " << m.hour << ":" << m.minute;
}

struct Steps {
  std::int32_t years;
  std::int16_t months, days, hours, minutes;
};

Moment step(const Moment& from, const Steps& s) {
  const SteppedTime t = add_time_step(
      static_cast<std::int32_t>(from.year), static_cast<std::int16_t>(from.month),
      static_cast<std::int16_t>(from.day), static_cast<std::int16_t>(from.hour),
      static_cast<std::int16_t>(from.minute), s.years, s.months, s.days, s.hours, s.minutes);
  return {t.year, t.month, t.day, t.hour, t.minute};
}

struct StepCase {
  const char* name;
  Moment from;
  Steps steps;
  Moment to;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class AddTimeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(AddTimeStep, GivesTheDateOfTheNextStep) {
  const StepCase& c = GetParam();
  EXPECT_EQ(step(c.from, c.steps), c.to) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddTimeStep,
    ::testing::Values(
        StepCase{"leap day 2024 before 1 March", {2024, 3, 1, 12, 0}, {0, 0, -1, 0, 0}, {2024, 2, 29, 12, 0}},
        StepCase{"28 February 2023 before 1 March", {2023, 3, 1, 12, 0}, {0, 0, -1, 0, 0}, {2023, 2, 28, 12, 0}},
        StepCase{"1900 is a leap year here", {1900, 3, 1, 12, 0}, {0, 0, -1, 0, 0}, {1900, 2, 29, 12, 0}},
        StepCase{"1 January borrows the December before", {2024, 1, 1, 8, 30}, {0, 0, -1, 0, 0}, {2023, 12, 31, 8, 30}},
        StepCase{"31 January plus a month 2023", {2023, 1, 31, 0, 0}, {0, 1, 0, 0, 0}, {2023, 2, 28, 0, 0}},
        StepCase{"31 January plus a month 2024", {2024, 1, 31, 0, 0}, {0, 1, 0, 0, 0}, {2024, 2, 29, 0, 0}},
        StepCase{"29 February plus a year", {2024, 2, 29, 0, 0}, {1, 0, 0, 0, 0}, {2025, 2, 28, 0, 0}},
        StepCase{"31 December plus two months", {2023, 12, 31, 0, 0}, {0, 2, 0, 0, 0}, {2024, 2, 29, 0, 0}},
        StepCase{"23:59 plus a minute, carried up to the year", {2023, 12, 31, 23, 59}, {0, 0, 0, 0, 1}, {2024, 1, 1, 0, 0}},
        StepCase{"00:05 minus nine minutes, borrowed down to February", {2024, 3, 1, 0, 5}, {0, 0, 0, 0, -9}, {2024, 2, 29, 23, 56}},
        StepCase{"year 1 minus a year skips 0", {1, 6, 15, 12, 0}, {-1, 0, 0, 0, 0}, {-1, 6, 15, 12, 0}},
        StepCase{"year -1 plus a year skips 0", {-1, 6, 15, 12, 0}, {1, 0, 0, 0, 0}, {1, 6, 15, 12, 0}},
        StepCase{"the last minute of 1 BC", {-1, 12, 31, 23, 59}, {0, 0, 0, 0, 1}, {1, 1, 1, 0, 0}},
        StepCase{"the first minute of AD 1 backwards", {1, 1, 1, 0, 0}, {0, 0, 0, 0, -1}, {-1, 12, 31, 23, 59}},
        StepCase{"from 5 BC ten years on", {-5, 3, 1, 0, 0}, {10, 0, 0, 0, 0}, {6, 3, 1, 0, 0}},
        StepCase{"from AD 6 ten years back", {6, 3, 1, 0, 0}, {-10, 0, 0, 0, 0}, {-5, 3, 1, 0, 0}},
        StepCase{"year 0 as typed steps like any year", {0, 2, 29, 0, 0}, {1, 0, 0, 0, 0}, {1, 2, 28, 0, 0}},
        StepCase{"1 BC is a leap year", {-1, 2, 28, 0, 0}, {0, 0, 1, 0, 0}, {-1, 2, 29, 0, 0}},
        StepCase{"the step to 100000", {99999, 12, 31, 23, 59}, {0, 0, 0, 0, 1}, {100000, 1, 1, 0, 0}},
        StepCase{"the step below -9999", {-9999, 1, 1, 0, 0}, {0, 0, 0, 0, -1}, {-10000, 12, 31, 23, 59}},
        StepCase{"all steps 0", {2024, 2, 29, 13, 7}, {0, 0, 0, 0, 0}, {2024, 2, 29, 13, 7}},
        StepCase{"31 February as typed runs on into March", {2023, 2, 31, 0, 0}, {0, 0, 0, 0, 0}, {2023, 3, 3, 0, 0}},
        StepCase{"largest steps of the fields", {2023, 12, 31, 23, 59}, {9999, 99, 99, 99, 99}, {12031, 7, 13, 4, 38}},
        StepCase{"smallest steps of the fields", {2024, 1, 1, 0, 0}, {-999, -9, -9, -9, -9}, {1024, 3, 22, 14, 51}}));

// ---- Over many random dates ---------------------------------------------------------------

// Minutes since 1 January of AD 1 in the stepping calendar, the year 0 left out.
std::int64_t minutes_since_ad1(const Moment& m) {
  const std::int64_t a = m.year > 0 ? m.year - 1 : m.year; // AD 1 -> 0, 1 BC -> -1
  // The leap years are those with a + 1 divisible by 4 (AD 4 -> 3, 1 BC -> -1); between a and 0
  // lie a div 4 of them, rounded down.
  const std::int64_t leap_days = a / 4 - ((a % 4 != 0) && (a < 0));
  std::int64_t days = a * 365 + leap_days;
  for (int month = 1; month < m.month; ++month) days += days_in_month(month, m.year);
  days += m.day - 1;
  return (days * 24 + m.hour) * 60 + m.minute;
}

bool valid(const Moment& m) {
  return m.month >= 1 && m.month <= 12 && m.day >= 1 && m.day <= days_in_month(m.month, m.year) &&
         m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59;
}

std::tuple<std::int64_t, int, int, int, int> order(const Moment& m) {
  return {m.year, m.month, m.day, m.hour, m.minute};
}

struct RandomDates {
  std::mt19937 random{20240229};
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  // Any date and time the fields admit: the day field takes 1..31 in every month.
  Moment typed_date() {
    return {between(-9999, 99999), between(1, 12), between(1, 31), between(0, 23), between(0, 59)};
  }
  Moment valid_date() {
    Moment m = typed_date();
    if (m.year == 0) m.year = 1;
    m.day = between(1, days_in_month(m.month, m.year));
    return m;
  }
  std::int16_t small(int low, int high) { return static_cast<std::int16_t>(between(low, high)); }
  // Step sizes the fields admit: years -999..9999, the others -9..99.
  Steps steps() { return {between(-999, 9999), small(-9, 99), small(-9, 99), small(-9, 99), small(-9, 99)}; }
  Steps forward_steps() { return {between(0, 9999), small(0, 99), small(0, 99), small(0, 99), small(0, 99)}; }
  Steps backward_steps() { return {between(-999, 0), small(-9, 0), small(-9, 0), small(-9, 0), small(-9, 0)}; }
};

constexpr int ROUNDS = 200000;

TEST(AddTimeStepProperty, AlwaysGivesAValidDateOfTheSteppingCalendar) {
  RandomDates r;
  for (int i = 0; i < ROUNDS; ++i) {
    const Moment from = r.typed_date();
    const Steps s = r.steps();
    const Moment to = step(from, s);
    ASSERT_TRUE(valid(to)) << from << " + " << s.years << "y " << s.months << "m " << s.days
                           << "d " << s.hours << "h " << s.minutes << "min gives " << to;
    if (from.year != 0) {
      ASSERT_NE(to.year, 0) << from;
    }
    // 99 months and the carries move the year by at most ten more than the year step.
    ASSERT_LE(std::abs(to.year - (from.year + s.years)), 10) << from;
  }
}

// Steps of days, hours and minutes alone move the date and time by exactly that many minutes.
TEST(AddTimeStepProperty, DaysHoursAndMinutesMoveByTheirMinutes) {
  RandomDates r;
  for (int i = 0; i < ROUNDS; ++i) {
    const Moment from = r.valid_date();
    Steps s = r.steps();
    s.years = 0;
    s.months = 0;
    const Moment to = step(from, s);
    const std::int64_t expected = (std::int64_t{s.days} * 24 + s.hours) * 60 + s.minutes;
    ASSERT_EQ(minutes_since_ad1(to) - minutes_since_ad1(from), expected)
        << from << " + " << s.days << "d " << s.hours << "h " << s.minutes << "min gives " << to;
  }
}

// Steps that are all forwards never go back in time, and steps all backwards never forwards.
TEST(AddTimeStepProperty, StepsOfOneSignMoveOneWay) {
  RandomDates r;
  for (int i = 0; i < ROUNDS; ++i) {
    const Moment from = r.valid_date();
    const bool backwards = i % 2 == 1;
    const Steps s = backwards ? r.backward_steps() : r.forward_steps();
    const Moment to = step(from, s);
    if (backwards) {
      ASSERT_LE(order(to), order(from)) << from << " gives " << to;
    } else {
      ASSERT_GE(order(to), order(from)) << from << " gives " << to;
    }
  }
}

} // namespace
