#pragma once
// The UTC wall clock, replaceable so tests and simulated runs can choose the
// date.

#include <chrono>
#include <functional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint UtcNow();
  static void SetSource(std::function<TimePoint()> source);
  static void ResetSource();
};

}  // namespace engine
