#pragma once
// Seeded randomness shared by the whole game. Integer draws exclude the
// upper bound, float draws include it. The same seed gives the same run.

#include <cstdint>

#include "engine/math/Vector.hpp"

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // min <= n < max; returns min when max <= min.
  static int Range(int min, int max);
  // min <= x <= max.
  static float Range(float min, float max);
  static float value();  // 0..1 inclusive
  static Vec2 insideUnitCircle();
  static std::uint32_t NextU32();
};

}  // namespace engine
