/*
 * Draws every value from one shared 64-bit Mersenne Twister with a fixed starting seed, so the
 * same calls in the same order repeat their results until InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 g(0x6b656c766f72ULL);
  return g;
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }
uint64_t Random::NextU64() { return Gen()(); }
// The shift keeps 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53.
double Random::NextDouble() { return static_cast<double>(Gen()() >> 11) * (1.0 / 9007199254740992.0); }
float Random::value() {
  // 24 bits over [0, 2^24] so that both ends can come up.
  uint64_t r = Gen()() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, since the full int range has a span of 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Gen()() % span));
}
glm::vec3 Random::insideUnitSphere() {
  // Points outside the sphere are redrawn, which keeps the density even; the number of draws
  // therefore varies.
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
