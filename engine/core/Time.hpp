#pragma once
// Clocks of the frame loop. Game time is scaled by `timeScale`; real time is
// not. Under the fixed-step driver real time advances by the step too, so a
// headless run is deterministic.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return state().delta; }
  static float unscaledDeltaTime() { return state().unscaledDelta; }
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  static double realtimeSinceStartup() { return state().realtime; }
  static float timeScale() { return state().scale; }
  static void SetTimeScale(float scale) { state().scale = scale < 0 ? 0 : scale; }
  static std::uint64_t frameCount() { return state().frame; }

  // Frame loop only.
  static void Advance(float unscaledDt, float realDt);
  static void Reset();

 private:
  struct State {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0, realtime = 0;
    std::uint64_t frame = 0;
  };
  static State& state();
};

}  // namespace engine
