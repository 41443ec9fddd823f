#pragma once
// A sound held in memory: 16-bit PCM at 44100 Hz, mono or stereo
// (interleaved). Clips are immutable once made; devices copy what they need,
// so a clip may be destroyed while it is still playing. A deferred clip knows
// its length at once and makes its samples when they are first asked for,
// or ahead on a worker thread (Prepare); what is heard is the same.
//
//   const engine::AudioClip& click = *engine::SoundBank::Get("click");
//   float seconds = click.length();

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  using SampleMaker = std::function<std::vector<std::int16_t>()>;

  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  // `make` must give `frames` frames of `channels` (what it gives is cut or
  // padded to that) and may run on another thread: it must touch nothing
  // shared.
  static AudioClip Deferred(std::string name, int channels, std::size_t frames, SampleMaker make);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Main thread: a deferred clip's samples are made (or waited for) here.
  std::span<const std::int16_t> samples() const;
  std::size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  // A deferred clip starts making its samples on a worker thread.
  void Prepare() const;
  // The samples, leaving the clip empty (a recipe's clip handed on).
  std::vector<std::int16_t> TakeSamples() &&;

  // Unique for the life of the process; devices key their converted copies by
  // it, since an address may be reused by a later clip.
  std::uint64_t serial() const { return serial_; }

 private:
  struct Pending {
    SampleMaker make;
    std::future<std::vector<std::int16_t>> ahead;
  };
  AudioClip(std::string name, int channels, std::size_t frames);
  void Settle(std::vector<std::int16_t> made) const;

  std::string name_;
  int channels_;
  std::size_t frames_ = 0;
  mutable std::vector<std::int16_t> samples_;
  mutable std::shared_ptr<Pending> pending_;
  std::uint64_t serial_;
};

// The clip as a complete RIFF/WAVE file (PCM, little-endian).
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
