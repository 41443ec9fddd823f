/*
 * Renders tones and noise bursts into a float buffer and turns it into 16-bit samples. Each Add
 * sets up an EnvelopeWalker for the level and a Writer for the position, asks Span how many frames
 * to write, then sums the voice in frame by frame. Finish must come last, because it scales by the
 * peak of the whole mix. Under MeasureOnly a Mixdown has an empty buffer, and Add and Finish
 * return before touching it.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Never negative, so adding a half rounds to nearest.
std::size_t ToFrames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5); }  // NOLINT(bugprone-incorrect-roundings)

// Walks an envelope one frame at a time; cheaper than exp() per sample.
class EnvelopeWalker {
 public:
  // Attack and release last at least one frame, as Next divides by both, and the hold covers the
  // attack so a short tone still reaches full level. `decayStep_` shrinks the remaining fall to
  // 1/e every `decay` seconds; with no decay it is 0, and the level is at the sustain one frame
  // after its peak.
  EnvelopeWalker(const Envelope& env, double duration)
      : attack_(std::max<std::size_t>(1, ToFrames(env.attack))),
        hold_(std::max(attack_, ToFrames(duration))),
        release_(std::max<std::size_t>(1, ToFrames(env.release))),
        sustain_(env.sustain),
        decayStep_(env.decay > 0 ? std::exp(-1.0 / (env.decay * kRate)) : 0.0) {}

  std::size_t length() const { return hold_ + release_; }

  // Good for length() calls; beyond that the squared release factor would grow again. Halfway
  // through the release r is 0.5, so the factor is 0.25.
  float Next() {
    double level;
    if (i_ < attack_) {
      level = static_cast<double>(i_) / static_cast<double>(attack_);
    } else {
      level = sustain_ + (1.0 - sustain_) * falling_;
      falling_ *= decayStep_;
    }
    if (i_ >= hold_) {
      const double r = 1.0 - static_cast<double>(i_ - hold_) / static_cast<double>(release_);
      level *= r * r;
    }
    ++i_;
    return static_cast<float>(level);
  }

 private:
  std::size_t attack_, hold_, release_;
  double sustain_;
  double decayStep_;
  double falling_ = 1.0;
  std::size_t i_ = 0;
};

// sin(2 pi phase) for phase in [0, 1), from a table: the clips need millions
// of samples at start-up, and the table's error stays below -100 dB.
class SineTable {
 public:
  static constexpr std::size_t kSize = 4096;
  SineTable() {
    for (std::size_t i = 0; i <= kSize; ++i) {
      values_[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSize));
    }
  }
  float operator()(double phase) const {
    const double x = phase * kSize;
    const auto i = static_cast<std::size_t>(x) & (kSize - 1);
    const auto frac = static_cast<float>(x - std::floor(x));
    return values_[i] + (values_[i + 1] - values_[i]) * frac;
  }

 private:
  std::array<float, kSize + 1> values_;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Adds a voice into the buffer frame by frame, wrapping at the end (callers
// limit one-shot voices to the buffer first).
class Writer {
 public:
  // The modulo places a loop voice that starts past the end, and needs `frames` above zero, which
  // Mixdown's constructor sees to.
  Writer(std::vector<float>& buffer, std::size_t frames, int channels, std::size_t start, Mixdown::Pan pan)
      : data_(buffer.data()), frames_(frames), stereo_(channels == 2), frame_(start % frames), pan_(pan) {}

  void Add(float value) {
    if (stereo_) {
      data_[frame_ * 2] += value * pan_.left;
      data_[frame_ * 2 + 1] += value * pan_.right;
    } else {
      data_[frame_] += value;
    }
    if (++frame_ == frames_) frame_ = 0;
  }

 private:
  float* data_;
  std::size_t frames_;
  bool stereo_;
  std::size_t frame_;
  Mixdown::Pan pan_;
};

}  // namespace

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Mixdown::Mixdown(double seconds, int channels, Ending ending) : Mixdown(ToFrames(seconds), channels, ending) {}

namespace {
// Per thread, so measuring on one thread leaves real mixing on a worker unaffected.
thread_local bool tMeasuring = false;
}  // namespace

MeasureOnly::MeasureOnly() : previous_(tMeasuring) { tMeasuring = true; }
MeasureOnly::~MeasureOnly() { tMeasuring = previous_; }

// The flag is read once here, so a mixdown stays measuring or real for its whole life. `buffer_`
// is sized from members declared before it, so their order matters.
Mixdown::Mixdown(std::size_t frames, int channels, Ending ending)
    : frames_(std::max<std::size_t>(1, frames)), channels_(std::clamp(channels, 1, 2)), ending_(ending),
      measuring_(tMeasuring), buffer_(measuring_ ? 0 : frames_ * static_cast<std::size_t>(channels_), 0.0f) {}

// Centre gives cos 45° = sin 45° = 0.707 on both sides; a pan of -1 gives 1 and 0.
Mixdown::Pan Mixdown::PanGains(float pan) const {
  if (channels_ == 1) return {1.0f, 0.0f};
  // Equal-power pan keeps a voice equally loud wherever it sits.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// In a 100-frame clip, a 30-frame voice starting at 90 is cut to 10 for a one-shot; in a loop all
// 30 stay and Writer wraps 20 to the beginning.
std::size_t Mixdown::Span(std::size_t start, std::size_t length) const {
  if (ending_ == Ending::Loop) return length;
  return start >= frames_ ? 0 : std::min(length, frames_ - start);
}

void Mixdown::Add(const Tone& tone) {
  if (measuring_) return;
  if (tone.freq <= 0 || tone.amp == 0) return;
  EnvelopeWalker env(tone.env, tone.duration);
  const std::size_t start = ToFrames(tone.start);
  const std::size_t length = Span(start, env.length());
  Writer out(buffer_, frames_, channels_, start, PanGains(tone.pan));
  const std::size_t glideFrames = std::max<std::size_t>(1, ToFrames(tone.duration));
  // A constant ratio per frame glides evenly in pitch: from 150 to 50 Hz the midpoint is about 87
  // Hz, not 100.
  const double glideStep =
      tone.freqEnd > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / static_cast<double>(glideFrames)) : 1.0;
  double increment = tone.freq / kRate;
  double phase = 0;
  double vibratoPhase = 0;
  const double vibratoIncrement = tone.vibratoRate / kRate;
  const SineTable& sine = Sine();
  for (std::size_t i = 0; i < length; ++i) {
    double step = increment;
    if (tone.vibratoDepth != 0) {
      step *= 1.0 + tone.vibratoDepth * sine(vibratoPhase);
      vibratoPhase += vibratoIncrement;
      if (vibratoPhase >= 1.0) vibratoPhase -= 1.0;
    }
    // The triangle runs from 1 at phase 0 to -1 at 0.5 and back; starting at its peak makes no
    // click because the envelope begins at 0.
    const float wave = tone.wave == Wave::Sine ? sine(phase) : static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    out.Add(wave * env.Next() * tone.amp);
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
    if (i < glideFrames) increment *= glideStep;
  }
}

// Xorshift never reaches 0 from a nonzero seed. The state runs on across the mixdown's bursts, so
// reordering noise calls changes their samples.
float Mixdown::NextRandom() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) / 2147483648.0f - 1.0f;
}

void Mixdown::Add(const Noise& noise) {
  if (measuring_) return;
  if (noise.amp == 0) return;
  EnvelopeWalker env(noise.env, noise.duration);
  const std::size_t start = ToFrames(noise.start);
  const auto coefficient = [](double hz) { return hz > 0 ? 1.0 - std::exp(-kTwoPi * hz / kRate) : 1.0; };
  const double low = coefficient(noise.lowPass);
  const double high = noise.highPass > 0 ? coefficient(noise.highPass) : 0.0;
  double lowState = 0, highState = 0;
  const std::size_t length = Span(start, env.length());
  Writer out(buffer_, frames_, channels_, start, PanGains(noise.pan));
  for (std::size_t i = 0; i < length; ++i) {
    lowState += low * (NextRandom() - lowState);
    // The high-pass subtracts a low-passed copy; with `high` at 0 that copy stays 0 and the value
    // passes unchanged.
    highState += high * (lowState - highState);
    const double value = lowState - highState;
    out.Add(static_cast<float>(value) * env.Next() * noise.amp);
  }
}

AudioClip Mixdown::Finish(std::string name, double peakDb) && {
  if (measuring_) return AudioClip::Deferred(std::move(name), channels_, frames_, {});
  if (ending_ == Ending::Fade) {
    // A few milliseconds of fade so a one-shot never starts or stops with a click.
    const std::size_t fade = std::min(frames_ / 2, ToFrames(0.004));
    for (std::size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(fade);
      for (int c = 0; c < channels_; ++c) {
        buffer_[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= g;
        buffer_[(frames_ - 1 - i) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] *= g;
      }
    }
  }
  float peak = 0;
  for (float s : buffer_) peak = std::max(peak, std::abs(s));
  // At -12 dB the target is 0.251 * 32767, about 8231; a peak of 2.0 then gives a scale near 4115.
  const double target = std::pow(10.0, std::min(peakDb, 0.0) / 20.0) * 32767.0;
  // The scale puts every sample within range, so no clamping is needed.
  const auto scale = static_cast<float>(peak > 0 ? target / peak : 0.0);
  std::vector<std::int16_t> samples(buffer_.size());
  for (std::size_t i = 0; i < buffer_.size(); ++i) {
    const float x = buffer_[i] * scale;
    // The cast truncates, so the half is added away from zero: -2.6 becomes -3.1, then -3.
    samples[i] = static_cast<std::int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
  }
  return AudioClip(std::move(name), channels_, std::move(samples));
}

}  // namespace engine::synth
