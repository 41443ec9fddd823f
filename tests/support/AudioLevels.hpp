#pragma once
// Loudness of a clip in decibels below full scale, for tests that check a
// sound is neither silent nor clipping.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.hpp"

namespace test {

inline double ToDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

struct Levels {
  double peakDb;
  double rmsDb;
};

inline Levels Measure(const engine::AudioClip& clip) {
  double peak = 0, sum = 0;
  for (std::int16_t s : clip.samples()) {
    const double x = s / 32768.0;
    peak = std::max(peak, std::abs(x));
    sum += x * x;
  }
  const double rms = clip.samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples().size()));
  return {ToDb(peak), ToDb(rms)};
}

}  // namespace test
