#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of
// its value. Out curves start fast, In curves end fast; Back overshoots by
// `overshoot`, Elastic and Bounce ring at the end they name.
//
//   float y = engine::EaseValue(engine::Ease::OutQuad, 0.5f);   // 0.75
//   auto e = engine::EaseFromName("InOutSine");                 // data files
//
// Plain functions of their arguments; no state.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

// What a tween uses when it names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back family pulls past its ends.
inline constexpr float kDefaultOvershoot = 1.70158f;

using EaseFunction = float (*)(float t, float overshoot);

// `t` is clamped into 0..1 first; the result may leave 0..1 (Back, Elastic).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);
EaseFunction EaseFunctionOf(Ease ease);

std::string_view EaseName(Ease ease);
// Exact, case-sensitive names as in the enumeration ("OutQuad").
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
