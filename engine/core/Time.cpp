/*
 * Holds the one clock state behind Time; each Advance adds a frame and scales only the game
 * clock's step.
 */
#include "engine/core/Time.hpp"

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

void Time::Advance(float unscaledDt, float realDt) {
  State& s = state();
  s.unscaledDelta = unscaledDt;
  s.delta = unscaledDt * s.scale;
  s.time += s.delta;
  s.unscaledTime += unscaledDt;
  s.realtime += realDt;
  ++s.frame;
}

void Time::Reset() { state() = State{}; }

}  // namespace engine
