/*
 * Works channel by channel, alpha included, and returns new colours without clamping, so results
 * can leave 0..1.
 */
#pragma once
// RGBA colour with float channels in 0..1, as tints and fades use them.

#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Lerp(Color x, Color y, float t) {
    // A `t` outside 0..1 extrapolates: 0.2 to 0.6 at 1.5 gives 0.8.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    // The float divisor keeps the fraction: 128 gives about 0.502, where integer division would
    // give 0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its colour channels are black, so a Lerp to White passes through half-transparent grey.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
