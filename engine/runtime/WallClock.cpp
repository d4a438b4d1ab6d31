/*
 * Answers wall time from the system clock or from a reading set by hand, with g_set choosing
 * between them. Day numbers are built from the local date, so they change at local midnight.
 */
#include "engine/runtime/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {
bool g_set = false;
double g_now = 0.0;

double SystemNow() {
  const auto d = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(d).count();
}

// Days since the epoch of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 falls in March-based year 1969, so era is 4 and doe 135080: 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

double WallClock::Now() { return g_set ? g_now : SystemNow(); }

int64_t WallClock::Today() { return DayOf(Now()); }

int64_t WallClock::DayOf(double epochSeconds) {
  const std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
  std::tm local{};
  // When the local date cannot be had, whole UTC days stand in.
  if (!localtime_r(&t, &local)) return static_cast<int64_t>(std::floor(epochSeconds / 86400.0));
  return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

void WallClock::Set(double epochSeconds) {
  g_set = true;
  g_now = epochSeconds;
}

void WallClock::Advance(double seconds) { Set(Now() + seconds); }

void WallClock::UseSystem() { g_set = false; }

bool WallClock::IsSet() { return g_set; }

double WallClock::ClampDeadline(double deadline, double now, double interval) {
  return deadline > now + interval ? now + interval : deadline;
}

}  // namespace engine
