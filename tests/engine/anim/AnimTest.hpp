#pragma once
// Shared fixture of the animation tests: a fresh runtime per test, captured
// log lines, and fixed 60 Hz frames.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprites.hpp"

namespace test {

constexpr float kFrame = 1.0f / 60.0f;

// The game's art, loaded once per process (the registry outlives tests).
inline void LoadGameArt() {
  if (!engine::Sprites::TryFind("fx_smoke")) engine::Sprites::LoadAll();
}

class AnimTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  int Warnings() const { return log.Count(engine::LogLevel::Warning); }
  int Errors() const { return log.Count(engine::LogLevel::Error); }

  engine::Runtime runtime;
  engine::LogCapture log;
};

}  // namespace test
