#pragma once
// The engine ships no clips: these stand in for a game's, under the names
// and at about the lengths a game uses (one-shots under a second, a jingle of
// a few seconds, stereo music loops), so the devices and sources can be
// tested on their own.

#include <cstddef>
#include <utility>

#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"

namespace test {

struct StandIn {
  const char* name;
  double seconds;
  int channels;
  bool loops;
  double hz;
};

inline constexpr StandIn kStandIns[] = {
    {"click", 0.08, 1, false, 1400},  {"correct", 0.8, 1, false, 880},    {"coin", 0.5, 1, false, 1320},
    {"pop", 0.15, 1, false, 660},     {"jingle", 2.5, 1, false, 523},     {"celebration", 3.5, 1, false, 587},
    {"music", 8.0, 2, true, 262},     {"music_supermarket", 8.0, 2, true, 294},
};

template <std::size_t I>
engine::AudioClip MakeStandIn() {
  constexpr StandIn s = kStandIns[I];
  engine::synth::Mixdown mix(s.seconds, s.channels, s.loops ? engine::synth::Ending::Loop : engine::synth::Ending::Fade);
  mix.Add(engine::synth::Tone{.duration = s.seconds * 0.8, .freq = s.hz});
  return std::move(mix).Finish(s.name, -12);
}

template <std::size_t... I>
void RegisterStandIns(std::index_sequence<I...>) {
  (engine::SoundBank::Register(kStandIns[I].name, &MakeStandIn<I>), ...);
}

inline void RegisterStandInClips() { RegisterStandIns(std::make_index_sequence<std::size(kStandIns)>{}); }

}  // namespace test
