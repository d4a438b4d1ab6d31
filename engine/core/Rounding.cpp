// Rounding: the one rule of the game, half to even.
#include "engine/core/Format.h"

#include <cmath>
#include <limits>

namespace engine {

// Non-finite input returns at once, as floor and fmod have no useful answer for it.
double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::floor(v);
  double diff = v - r;
  // A tie moves up only from an odd floor: 2.5 stays at 2, while -2.5 has floor -3 and becomes -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r == 0.0 ? std::copysign(0.0, v) : r;
}

int RoundToInt(float v) {
  if (std::isnan(v)) return 0;
  // Infinities pass through here unchanged and saturate below, before the cast could overflow.
  double r = RoundHalfEven(v);
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

}  // namespace engine
