#pragma once
// A runtime per test, objects to tween, and a recorder of tween callbacks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"

namespace test {

// Counts every callback of the tweens it watches, and their order.
struct Calls {
  int start = 0, update = 0, step = 0, complete = 0, kill = 0;
  std::vector<std::string> order;

  template <class H>
  H Watch(H h, const std::string& tag = "") {
    return h.OnStart([this, tag] { ++start; order.push_back(tag + "start"); })
        .OnUpdate([this] { ++update; })
        .OnStepComplete([this, tag] { ++step; order.push_back(tag + "step"); })
        .OnComplete([this, tag] { ++complete; order.push_back(tag + "complete"); })
        .OnKill([this, tag] { ++kill; order.push_back(tag + "kill"); });
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // Steps whole frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = 1 / 60.0f) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) runtime.Step(dt);
  }
  engine::Transform* Make(const char* name = "t", engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->transform();
  }

  engine::Runtime runtime;
};

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace test
