/*
 * Reads the date through one replaceable function shared by all callers, falling back to the
 * system clock while that function is empty.
 */
#include "engine/core/Clock.hpp"

#include <utility>

namespace engine {
namespace {
std::function<Clock::TimePoint()>& Source() {
  static std::function<Clock::TimePoint()> source;
  return source;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
  auto& s = Source();
  return s ? s() : std::chrono::system_clock::now();
}

void Clock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

void Clock::ResetSource() { Source() = nullptr; }

}  // namespace engine
