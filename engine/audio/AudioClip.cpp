/*
 * Makes sound clips from ready samples or from a maker function run later, and encodes them as
 * WAV. A deferred clip fixes its frame count at once and holds its maker in pending_ until
 * samples() is first called. That call takes the worker's result if Prepare started one, or else
 * runs the maker on the spot.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/thread/BackgroundPriority.hpp"

namespace engine {
namespace {

std::uint64_t NextSerial() {
  // Recipes may make clips on a worker thread.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), samples_(std::move(samples)),
      serial_(NextSerial()) {
  // A trailing half frame would make every consumer read past the end.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  // Five stereo samples were cut to four above, giving 2 frames.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), frames_(frames), serial_(NextSerial()) {}

AudioClip AudioClip::Deferred(std::string name, int channels, std::size_t frames, SampleMaker make) {
  AudioClip clip(std::move(name), channels, frames);
  clip.pending_ = std::make_shared<Pending>();
  clip.pending_->make = std::move(make);
  return clip;
}

void AudioClip::Prepare() const {
  if (!pending_ || !pending_->make || pending_->ahead.valid()) return;
  // The worker gets its own copy of the maker, so it never touches the clip. The future of a
  // std::async task waits in its destructor, so dropping the last holder of an unfinished clip
  // blocks until the maker returns.
  pending_->ahead = std::async(std::launch::async, [make = pending_->make] {
    LowerThisThreadPriority();
    return make();
  });
}

void AudioClip::Settle(std::vector<std::int16_t> made) const {
  // Keeps the sample count equal to frames_ times channels_: for 100 stereo frames, 150 made
  // samples gain 50 zeros and 250 lose 50.
  made.resize(frames_ * static_cast<std::size_t>(channels_), 0);
  samples_ = std::move(made);
  pending_.reset();
}

std::span<const std::int16_t> AudioClip::samples() const {
  if (pending_) {
    if (pending_->ahead.valid()) Settle(pending_->ahead.get());
    else Settle(pending_->make ? pending_->make() : std::vector<std::int16_t>());
  }
  return samples_;
}

std::vector<std::int16_t> AudioClip::TakeSamples() && {
  // Settles a deferred clip first; otherwise the vector moved out would be empty.
  samples();
  frames_ = 0;
  return std::move(samples_);
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, AudioClip::kSampleRate);
  // Bytes per second: 44100 * 2 * 2 = 176400 for stereo.
  Put32(out, AudioClip::kSampleRate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : clip.samples()) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
