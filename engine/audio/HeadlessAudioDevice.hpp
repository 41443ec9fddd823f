#pragma once
// The silent device of headless runs and tests: it keeps track of what would
// be sounding by the game clock (SetClock) and records every request. With
// no clock, time stands still: clips play until stopped. It holds only
// names and lengths, never the clips themselves.
//
//   HeadlessAudioDevice device;
//   device.SetClock([&] { return now; });

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
 public:
  // As many overlapping one-shots as the mixer allows; the oldest gives way.
  static constexpr std::size_t kOneShotVoices = 16;

  std::string_view name() const override { return "headless"; }
  int OneShotsPlaying() const override;

 protected:
  void StartClip(SourceId source, const AudioClip& clip, bool loop) override;
  void StartOneShot(SourceId source, const AudioClip& clip, float volumeScale) override;
  void StopClip(SourceId source) override;
  bool ClipPlaying(SourceId source) const override;
  double ClipTime(SourceId source) const override;
  void ReleaseSource(SourceId source) override { clips_.erase(source); }
  void GainsChanged() override {}

 private:
  struct Voice {
    double start;
    double length;
    bool loop;
  };
  bool Sounding(const Voice& voice) const;

  std::unordered_map<SourceId, Voice> clips_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
