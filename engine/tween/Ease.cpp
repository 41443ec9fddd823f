/*
 * Implements the easing formulas behind one shared signature and lists them in a table beside
 * their names. EaseValue clamps the progress, gets the formula from EaseFunctionOf and calls it,
 * while EaseName and EaseFromName translate through the same table. Formulas with no use for the
 * overshoot leave that parameter unnamed, so all entries can be called alike.
 */
#include "engine/tween/Ease.hpp"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Linear(float t, float) { return t; }

float InSine(float t, float) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t, float) { return std::sin(t * kPi / 2); }
float InOutSine(float t, float) { return -(std::cos(kPi * t) - 1) / 2; }

float InQuad(float t, float) { return t * t; }
float OutQuad(float t, float) { return 1 - (1 - t) * (1 - t); }
float InOutQuad(float t, float) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float InCubic(float t, float) { return t * t * t; }
float OutCubic(float t, float) {
  const float u = 1 - t;
  return 1 - u * u * u;
}
float InOutCubic(float t, float) {
  const float u = 1 - t;
  // The factor is 2 to the power (degree - 1), here 4, so both halves give 0.5 at t = 0.5 and join
  // without a step: 4 * 0.125 and 1 - 4 * 0.125.
  return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
}

float InQuart(float t, float) { return t * t * t * t; }
float OutQuart(float t, float) {
  const float u = 1 - t;
  return 1 - u * u * u * u;
}
float InOutQuart(float t, float) {
  const float u = 1 - t;
  return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}

float InQuint(float t, float) { return t * t * t * t * t; }
float OutQuint(float t, float) {
  const float u = 1 - t;
  return 1 - u * u * u * u * u;
}
float InOutQuint(float t, float) {
  const float u = 1 - t;
  return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
}

// Exact at both ends, which the pure exponential is not.
float InExpo(float t, float) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Without the test, t = 1 would give 1 - 2^-10, about 0.999, and the value would stop just short
// of its end.
float OutExpo(float t, float) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// Needs t within 0..1: above 1 the square root gets a negative argument and yields NaN. EaseValue
// clamps, but callers of a pointer from EaseFunctionOf must do it themselves.
float InCirc(float t, float) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t, float) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t, float) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
}

// Negative until t reaches s / (s + 1), about 0.63 for the default overshoot; at t = 1 the bracket
// is exactly 1.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) {
  const float u = t - 1;
  return 1 + u * u * ((s + 1) * u + s);
}
float InOutBack(float t, float s) {
  const float k = s * 1.525f;  // keeps the overshoot of each half the same as the single curves'
  if (t < 0.5f) return (2 * t) * (2 * t) * ((k + 1) * 2 * t - k) / 2;
  // u runs from -1 to 0 over this half, giving (-1 + 2) / 2 = 0.5 at the join and 1 at the end.
  const float u = 2 * t - 2;
  return (u * u * ((k + 1) * u + k) + 2) / 2;
}

float OutElastic(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
// 1 - f(1 - t) turns an Out curve into its In curve, so the two cannot drift apart.
float InElastic(float t, float s) { return 1 - OutElastic(1 - t, s); }
float InOutElastic(float t, float) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float w = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * w) / 2 : (std::pow(2.0f, -20 * t + 10) * w) / 2 + 1;
}

float OutBounce(float t, float) {
  // n is d squared, so the first parabola reaches 1 at t = 1 / d. Each later arc is centred
  // between its two contacts and raised to touch 1 at both: 0.25 + 0.75, then 0.0625 + 0.9375.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t, float s) { return 1 - OutBounce(1 - t, s); }
float InOutBounce(float t, float s) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t, s)) / 2 : (1 + OutBounce(2 * t - 1, s)) / 2;
}

struct Entry {
  std::string_view name;
  EaseFunction fn;
};

// Indexed by the enumeration; the order must match it.
constexpr std::array<Entry, static_cast<std::size_t>(Ease::Count)> kTable{{
    {"Linear", Linear},
    {"InSine", InSine}, {"OutSine", OutSine}, {"InOutSine", InOutSine},
    {"InQuad", InQuad}, {"OutQuad", OutQuad}, {"InOutQuad", InOutQuad},
    {"InCubic", InCubic}, {"OutCubic", OutCubic}, {"InOutCubic", InOutCubic},
    {"InQuart", InQuart}, {"OutQuart", OutQuart}, {"InOutQuart", InOutQuart},
    {"InQuint", InQuint}, {"OutQuint", OutQuint}, {"InOutQuint", InOutQuint},
    {"InExpo", InExpo}, {"OutExpo", OutExpo}, {"InOutExpo", InOutExpo},
    {"InCirc", InCirc}, {"OutCirc", OutCirc}, {"InOutCirc", InOutCirc},
    {"InBack", InBack}, {"OutBack", OutBack}, {"InOutBack", InOutBack},
    {"InElastic", InElastic}, {"OutElastic", OutElastic}, {"InOutElastic", InOutElastic},
    {"InBounce", InBounce}, {"OutBounce", OutBounce}, {"InOutBounce", InOutBounce},
}};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  // Ease::Count and anything above it fall back to OutQuad, matching the name EaseName returns.
  return i < kTable.size() ? kTable[i].fn : OutQuad;
}

float EaseValue(Ease ease, float t, float overshoot) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return EaseFunctionOf(ease)(t, overshoot);
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kTable.size() ? kTable[i].name : std::string_view("OutQuad");
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].name == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
