// The drawing runs of the D key on displays with two video pages, where their switches can be
// set: automatic stepping and the sky that follows the PC clock; and the reading of that clock,
// which the start of the program takes too.
#pragma once

// Between two readings of the clock the clock-follow waits at most this long for a key: far
// below the minute it watches, long enough to leave the processor free.
constexpr int CLOCK_POLL_WAIT_MS = 2;

// The PC's date and time, in local mean time for the real sky (clock_to_local_mean_time); the day
// of the week is unused, the seconds only by the real sky.
struct ClockReading {
  int year, month, day, hour, minute;
  double second;
};
ClockReading read_clock();
// The reading into the settings' date and time, its seconds included.
void set_clock_time(const ClockReading& now);

// Draws one sky after another, each a step later than the one before, until a key is pressed
// (the key is consumed) or the next step leaves the years -9999..99999 (the last picture and date
// stay). Afterwards the latitude field is next.
void run_auto_stepping();

// Draws the sky at the PC's date and time, and again whenever the clock's minute changes, until
// a key is pressed (the key is consumed). Afterwards the latitude field is next.
void run_clock_follow();
