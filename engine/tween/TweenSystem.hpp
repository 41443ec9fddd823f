#pragma once
// The frame step of every tween. The first tween made under an engine runtime
// hooks this into the runtime's Update phase; tests and benchmarks may call
// it directly to step tweens without the rest of the frame.
//
//   engine::TweenSystem::Update(1 / 60.0f, 1 / 60.0f);
//
// Main thread only. Tweens made in the current frame (Time::frameCount())
// wait for the next one.

namespace engine {

class TweenSystem {
 public:
  static void Update(float dt, float unscaledDt);
};

}  // namespace engine
