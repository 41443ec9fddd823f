/*
 * Computes the factors by which jump, punch and shake tweens displace their values.
 * PunchHalfSwings and ShakeKnots turn a vibrato and a duration into a count, which PunchCurve and
 * ShakeCurve then take on each evaluation. ShakeCurve blends two neighbouring Knot values hashed
 * from the seed, so equal arguments give equal results and no state is stored.
 */
#include "engine/tween/TweenShapes.hpp"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float e) { return e < 0 ? 0 : (e > 1 ? 1 : e); }

// Integer hash with good avalanche, so neighbouring knots look unrelated.
std::uint32_t Mix(std::uint32_t x) {
  // Each step can be undone (both multipliers are odd), so different inputs never share a hash.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(std::uint32_t seed, int knot, int axis) {
  const std::uint32_t h = Mix(seed ^ Mix(static_cast<std::uint32_t>(knot) * 0x9e3779b9U + static_cast<std::uint32_t>(axis)));
  // Dropping 8 bits leaves 24, which a float holds exactly; the result stays just below 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);  // 0..1
}

// Point k of a shake with `inner` random points between its two still ends.
float Knot(int k, int inner, std::uint32_t seed, int axis, float randomness, bool fadeOut) {
  if (k <= 0 || k > inner) return 0;
  // Every axis shares the direction of a swing; randomness turns it by up to
  // that many degrees, per axis.
  const float sign = ((seed & 1u) != 0) == (k % 2 == 1) ? 1.0f : -1.0f;
  // With randomness 90, a Unit of 0.75 gives a turn of 45 degrees and a factor of about 0.71.
  const float turn = (2 * Unit(seed, k, axis) - 1) * std::clamp(randomness, 0.0f, 180.0f) * (kPi / 180);
  // With 4 inner points the factors are 1, 0.75, 0.5 and 0.25.
  const float fade = fadeOut ? 1 - static_cast<float>(k - 1) / static_cast<float>(inner) : 1;
  return sign * std::cos(turn) * fade;
}

}  // namespace

float JumpArc(float e, int jumps) {
  e = Clamp01(e);
  if (e >= 1 || jumps <= 0) return 0;
  // For 2 jumps, e = 0.25 gives f = 0.5 and height 1; e = 0.5 gives f = 0, the landing between
  // hops.
  const float x = e * static_cast<float>(jumps);
  const float f = x - std::floor(x);
  return 4 * f * (1 - f);
}

int PunchHalfSwings(int vibrato, float duration) {
  return std::max(1, static_cast<int>(std::lround(2.0f * static_cast<float>(std::max(vibrato, 0)) * duration)));
}

float PunchCurve(float e, int halfSwings, float elasticity) {
  e = Clamp01(e);
  if (e >= 1 || halfSwings <= 0) return 0;
  const float x = e * static_cast<float>(halfSwings);
  // Rounding can lift x to halfSwings while e is still below 1; the cap keeps k on the last half
  // swing.
  const int k = std::min(static_cast<int>(x), halfSwings - 1);
  float amplitude = static_cast<float>(halfSwings - k) / static_cast<float>(halfSwings);
  if (k % 2 == 1) amplitude *= std::clamp(elasticity, 0.0f, 1.0f);
  return amplitude * std::fabs(std::sin(kPi * x)) * (k % 2 == 0 ? 1.0f : -1.0f);
}

int ShakeKnots(int vibrato, float duration) {
  return 2 + std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 0)) * duration)));
}

float ShakeCurve(float e, int knots, std::uint32_t seed, int axis, float randomness, bool fadeOut) {
  e = Clamp01(e);
  if (e >= 1 || knots < 3) return 0;
  const int inner = knots - 2;
  const float x = e * static_cast<float>(knots - 1);
  const int k = std::min(static_cast<int>(x), knots - 2);
  const float f = x - static_cast<float>(k);
  const float p = Knot(k, inner, seed, axis, randomness, fadeOut);
  const float q = Knot(k + 1, inner, seed, axis, randomness, fadeOut);
  return p + (q - p) * f;
}

}  // namespace engine::tween_detail
