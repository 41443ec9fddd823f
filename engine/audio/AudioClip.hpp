#pragma once
// A sound held in memory: 16-bit PCM at 44100 Hz, mono or stereo
// (interleaved). Clips are immutable once made; devices copy what they need,
// so a clip may be destroyed while it is still playing.
//
//   const engine::AudioClip& click = *engine::SoundBank::Get("click");
//   float seconds = click.length();

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  std::span<const std::int16_t> samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }

  // Unique for the life of the process; devices key their converted copies by
  // it, since an address may be reused by a later clip.
  std::uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::uint64_t serial_;
};

// The clip as a complete RIFF/WAVE file (PCM, little-endian).
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
