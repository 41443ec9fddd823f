#pragma once
// A running game in miniature for the service tests: frames of the real
// runtime, paced so that SDK threads get to answer.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.hpp"

namespace remote_test {

// Steps frames until `done` or the timeout; true when `done` came.
inline bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    runtime.Step(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Steps frames for a span of wall-clock time.
inline void StepFor(engine::Runtime& runtime, std::chrono::milliseconds span) {
  StepUntil(runtime, [] { return false; }, span);
}

}  // namespace remote_test
