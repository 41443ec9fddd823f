/*
 * Keeps the bookkeeping that audio devices share: source ids and volumes, master volume, mute and
 * the event record. Public calls check the source and clean the volumes, then hand the sound
 * itself to the derived device's virtual methods. Volume changes end in GainsChanged, through
 * which the device applies Gain again to what is sounding.
 */
#include "engine/audio/AudioDevice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

// Recording is for tests and short headless runs; a long session keeps only
// the latest events.
constexpr std::size_t kRecordLimit = 4096;

// NaN would pass through std::clamp unchanged, so anything not finite becomes silence, infinity
// included.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

SourceId AudioDevice::OpenSource() {
  const SourceId id = nextSource_++;
  sources_.emplace(id, SourceState{});
  return id;
}

void AudioDevice::CloseSource(SourceId source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  // Calls the device hook directly, so closing a source records no Stop event. The state is erased
  // last, while the hooks can still look up the source's gain.
  StopClip(source);
  ReleaseSource(source);
  sources_.erase(it);
}

AudioDevice::SourceState* AudioDevice::Find(SourceId source, std::string_view action) {
  auto it = sources_.find(source);
  if (it != sources_.end()) return &it->second;
  Log::Warning("audio: {} on unknown source {} ignored", action, source);
  return nullptr;
}

void AudioDevice::SetSourceVolume(SourceId source, float volume) {
  SourceState* state = Find(source, "volume change");
  if (!state) return;
  volume = Clamp01(volume);
  if (state->volume == volume) return;
  state->volume = volume;
  GainsChanged();
}

void AudioDevice::Play(SourceId source, const AudioClip& clip, bool loop) {
  SourceState* state = Find(source, "play");
  if (!state) return;
  state->clip = clip.name();
  StartClip(source, clip, loop);
  Record(AudioEventKind::Play, clip.name(), Gain(source, 1), loop, source);
}

void AudioDevice::PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale) {
  if (!Find(source, "one-shot")) return;
  // No upper limit here: a scale of 2 can make up for a master volume of 0.5. Gain caps the
  // product instead.
  volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  StartOneShot(source, clip, volumeScale);
  Record(AudioEventKind::OneShot, clip.name(), Gain(source, volumeScale), false, source);
}

void AudioDevice::Stop(SourceId source) {
  SourceState* state = Find(source, "stop");
  if (!state) return;
  // The name has to be chosen before StopClip, while ClipPlaying still tells whether the clip was
  // sounding. A clip that already ran out is recorded as an empty name.
  std::string clip = ClipPlaying(source) ? state->clip : std::string();
  StopClip(source);
  Record(AudioEventKind::Stop, std::move(clip), 0, false, source);
}

bool AudioDevice::IsPlaying(SourceId source) const { return sources_.contains(source) && ClipPlaying(source); }

double AudioDevice::Time(SourceId source) const { return IsPlaying(source) ? ClipTime(source) : 0.0; }

void AudioDevice::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  GainsChanged();
}

void AudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  GainsChanged();
}

float AudioDevice::Gain(SourceId source, float volumeScale) const {
  if (muted_) return 0;
  auto it = sources_.find(source);
  // One-shots outlive a closed source, whose volume is gone by then; they count it as 1.
  const float sourceVolume = it != sources_.end() ? it->second.volume : 1.0f;
  return std::min(1.0f, master_ * sourceVolume * volumeScale);
}

void AudioDevice::Record(AudioEventKind kind, std::string clip, float volume, bool loop, SourceId source) {
  if (recorded_.size() >= kRecordLimit) {
    // Drops the oldest 1024 events in one go, so a full record doesn't shift its whole contents on
    // every new event.
    recorded_.erase(recorded_.begin(), recorded_.begin() + kRecordLimit / 4);
  }
  std::optional<double> time;
  if (clock_) time = clock_();
  recorded_.push_back(AudioEvent{kind, std::move(clip), volume, loop, source, time});
}

}  // namespace engine
