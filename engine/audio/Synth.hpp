#pragma once
// A tiny additive synthesiser for the built-in clips: tones and noise bursts
// are mixed into a float buffer, then scaled to a chosen peak and turned into
// a clip. Deterministic: the same calls always give the same samples.
//
//   synth::Mixdown mix(0.5, 1, synth::Ending::Fade);
//   mix.Add(synth::Tone{.start = 0, .duration = 0.1, .freq = synth::Midi(84)});
//   AudioClip clip = std::move(mix).Finish("ding", -12);
//
// A Mixdown is used once: Finish consumes it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);

enum class Wave : std::uint8_t { Sine, Triangle };

// Attack ramps up linearly; the level then falls towards `sustain` with time
// constant `decay`; after the tone's duration it fades out over `release`.
struct Envelope {
  double attack = 0.005;
  double decay = 0.25;
  float sustain = 0.0f;
  double release = 0.03;
};

struct Tone {
  double start = 0;     // seconds from the clip's start
  double duration = 0.2;  // until the release begins
  double freq = 440;
  double freqEnd = 0;   // glide target over `duration`; 0 keeps `freq`
  float amp = 1;
  Envelope env{};
  Wave wave = Wave::Sine;
  float pan = 0;        // -1 left .. 1 right; ignored in mono
  float vibratoDepth = 0;  // fraction of the frequency
  double vibratoRate = 5.5;
};

// White noise through a one-pole low-pass (`lowPass` Hz, 0 = open) and an
// optional one-pole high-pass (`highPass` Hz).
struct Noise {
  double start = 0;
  double duration = 0.05;
  float amp = 1;
  Envelope env{0.001, 0.02, 0.0f, 0.01};
  double lowPass = 0;
  double highPass = 0;
  float pan = 0;
};

// What happens at the buffer's end: one-shots fade to silence, loops wrap
// their ringing tails around to the beginning so the seam is inaudible.
enum class Ending : std::uint8_t { Fade, Loop };

// While one lives on a thread, the mixdowns made there only count: Add does
// nothing and Finish gives a silent deferred clip of the right length, so a
// recipe tells its clip's length at almost no cost.
class MeasureOnly {
 public:
  MeasureOnly();
  ~MeasureOnly();
  MeasureOnly(const MeasureOnly&) = delete;
  MeasureOnly& operator=(const MeasureOnly&) = delete;

 private:
  bool previous_;
};

class Mixdown {
 public:
  Mixdown(double seconds, int channels, Ending ending);
  // Exact length in frames, for loops that must hold a whole number of beats.
  Mixdown(std::size_t frames, int channels, Ending ending);

  void Add(const Tone& tone);
  void Add(const Noise& noise);

  std::size_t frames() const { return frames_; }

  struct Pan {
    float left, right;
  };

  // Scales the mix so its highest peak sits at `peakDb` dBFS.
  AudioClip Finish(std::string name, double peakDb) &&;

 private:
  Pan PanGains(float pan) const;
  // Frames of a voice of `length` starting at `start` that land in the clip.
  std::size_t Span(std::size_t start, std::size_t length) const;
  float NextRandom();

  std::size_t frames_;
  int channels_;
  Ending ending_;
  bool measuring_;
  std::vector<float> buffer_;
  std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine::synth
