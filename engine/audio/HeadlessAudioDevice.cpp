/*
 * Stands in for a mixer by storing a start time, length and loop flag per voice and working out
 * from Now() what sounds whenever it is asked, so nothing has to run when a clip ends.
 */
#include "engine/audio/HeadlessAudioDevice.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool HeadlessAudioDevice::Sounding(const Voice& voice) const {
  return voice.loop || Now() - voice.start < voice.length;
}

void HeadlessAudioDevice::StartClip(SourceId source, const AudioClip& clip, bool loop) {
  clips_[source] = Voice{Now(), clip.length(), loop};
}

void HeadlessAudioDevice::StartOneShot(SourceId /*source*/, const AudioClip& clip, float /*volumeScale*/) {
  // Pruning first keeps finished voices from filling the limit; push_back keeps start order, so
  // begin() is the oldest.
  std::erase_if(oneShots_, [this](const Voice& v) { return !Sounding(v); });
  if (oneShots_.size() >= kOneShotVoices) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back(Voice{Now(), clip.length(), false});
}

void HeadlessAudioDevice::StopClip(SourceId source) { clips_.erase(source); }

bool HeadlessAudioDevice::ClipPlaying(SourceId source) const {
  auto it = clips_.find(source);
  return it != clips_.end() && Sounding(it->second);
}

double HeadlessAudioDevice::ClipTime(SourceId source) const {
  auto it = clips_.find(source);
  if (it == clips_.end()) return 0;
  const Voice& v = it->second;
  const double elapsed = std::max(0.0, Now() - v.start);
  if (v.length <= 0) return 0;
  // A 2 s clip 5 s after its start gives 1 when looping and 2 otherwise.
  return v.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
}

int HeadlessAudioDevice::OneShotsPlaying() const {
  return static_cast<int>(std::ranges::count_if(oneShots_, [this](const Voice& v) { return Sounding(v); }));
}

}  // namespace engine
