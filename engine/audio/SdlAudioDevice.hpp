#pragma once
// The real speakers, through SDL_mixer. Every source that plays a clip of its
// own gets a channel of its own, so music is never cut by sounds; one-shots
// share a pool of channels, and when all are busy the oldest gives way.
//
//   std::string why;
//   std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(why);  // null: no device
//
// Opens and closes SDL's audio subsystem itself; one instance at a time.

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kOneShotChannels = 16;

  // Null when no audio device can be opened; `error` then says why.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  std::string_view name() const override { return "sdl"; }
  int OneShotsPlaying() const override;

 protected:
  void StartClip(SourceId source, const AudioClip& clip, bool loop) override;
  void StartOneShot(SourceId source, const AudioClip& clip, float volumeScale) override;
  void StopClip(SourceId source) override;
  bool ClipPlaying(SourceId source) const override;
  double ClipTime(SourceId source) const override;
  void ReleaseSource(SourceId source) override;
  void GainsChanged() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct SourceChannel {
    int channel;
    Clock::time_point start;
    double length = 0;
    bool loop = false;
  };
  struct OneShotChannel {
    SourceId owner = 0;
    float volumeScale = 1;
  };

  SdlAudioDevice() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelFor(SourceId source);
  void SetChannelGain(int channel, float gain);

  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;  // by clip serial
  std::unordered_map<SourceId, SourceChannel> sourceChannels_;
  std::vector<int> freeChannels_;
  std::vector<OneShotChannel> oneShots_;  // index: channel
  int channelCount_ = 0;
};

}  // namespace engine
