#include "engine/core/Random.hpp"

#include <cmath>

namespace engine {
namespace {

// PCG32: small state, good statistics, identical on every platform.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;
  std::uint32_t Next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  void Seed(std::uint64_t seed) {
    state = 0;
    inc = (seed << 1u) | 1u;
    Next();
    state += 0x853c49e6748fea9bULL ^ seed;
    Next();
  }
};

Pcg32& Generator() {
  static Pcg32 g;
  return g;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }

std::uint32_t Random::NextU32() { return Generator().Next(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for game draws, no modulo.
  const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32u;
  return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
  // Area-uniform: radius is the square root of a uniform draw.
  const float angle = value() * 6.2831853f;
  const float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
