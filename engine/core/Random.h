#pragma once
// The engine's one random source, seedable for tests.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // [min, max], both ends included.
  static float Range(float min, float max);
  // [min, max): the top end excluded (min when max <= min).
  static int Range(int min, int max);
  // [0, 1] inclusive.
  static float value();
  // [0, 1): for index draws.
  static double NextDouble();
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static uint64_t NextU64();
};

}  // namespace engine
