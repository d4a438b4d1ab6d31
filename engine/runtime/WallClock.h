#pragma once
// The calendar clock of saved deadlines and day counts: seconds since the
// epoch (UTC, with their fraction) and local calendar days since the epoch.
// Tests and tools set it to a fixed reading and move it by hand, so refill
// clocks, cooldowns and day streaks are checked without waiting; unset, it
// reads the system clock. Frame time lives in engine/runtime/Time.h.
#include <cstdint>

namespace engine {

class WallClock {
 public:
  // Seconds since 1970-01-01 00:00 UTC.
  static double Now();
  // Local calendar days since 1970-01-01 of Now() (the local date of a reading).
  static int64_t Today();
  static int64_t DayOf(double epochSeconds);

  // A fixed reading (tests, tools); Advance moves it (or, unset, starts one at
  // the system reading); UseSystem goes back to the system clock.
  static void Set(double epochSeconds);
  static void Advance(double seconds);
  static void UseSystem();
  static bool IsSet();

  // A saved deadline of a clock that runs `interval` seconds a step, made
  // sound: a deadline further ahead than now + interval (a clock set back, a
  // copied save) comes back to now + interval. Others pass unchanged.
  static double ClampDeadline(double deadline, double now, double interval);
};

}  // namespace engine
