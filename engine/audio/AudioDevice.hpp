#pragma once
// Where sounds are heard: the SDL mixer, or the headless device that plays
// silently by the game clock. Each playing thing is a source (an id from
// OpenSource): a source has one clip of its own, which Play replaces and
// Stop ends, and any number of overlapping one-shots that play to the end.
//
//   AudioDevice& device = engine::Audio::Device();
//   SourceId music = device.OpenSource();
//   device.Play(music, *SoundBank::Get("music"), /*loop=*/true);
//   device.PlayOneShot(music, *SoundBank::Get("click"), 1.0f);
//
// Every Play, PlayOneShot and Stop is recorded (see Recorded), so tests can
// check what the game asked to hear. Main thread only. Clips are copied or
// converted on play: a clip may die while it sounds. A source lives until
// CloseSource or the device's end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

using SourceId = std::uint32_t;

enum class AudioEventKind : std::uint8_t { Play, OneShot, Stop };

struct AudioEvent {
  AudioEventKind kind;
  std::string clip;    // for Stop, the clip that was playing (empty if none)
  float volume;        // as heard: master x source x one-shot scale, 0 when muted
  bool loop;
  SourceId source;
  std::optional<double> time;  // game time, when the device has a clock
};

class AudioDevice {
 public:
  using Clock = std::function<double()>;

  AudioDevice() = default;
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual std::string_view name() const = 0;

  SourceId OpenSource();
  // Stops the source's own clip; its one-shots finish.
  void CloseSource(SourceId source);

  // 0..1; a muted source is a source at volume 0.
  void SetSourceVolume(SourceId source, float volume);

  // Starts `clip` from its beginning, replacing whatever the source played.
  void Play(SourceId source, const AudioClip& clip, bool loop);
  // Plays `clip` once on top of everything else, the source's clip included.
  void PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale);
  void Stop(SourceId source);

  bool IsPlaying(SourceId source) const;
  // Seconds into the source's clip; 0 when it is not playing.
  double Time(SourceId source) const;
  virtual int OneShotsPlaying() const = 0;

  // The app-wide volume and mute, on top of every source.
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // Game time, stamped on recorded events; the headless device also plays by it.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  const std::vector<AudioEvent>& Recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }

 protected:
  virtual void StartClip(SourceId source, const AudioClip& clip, bool loop) = 0;
  virtual void StartOneShot(SourceId source, const AudioClip& clip, float volumeScale) = 0;
  virtual void StopClip(SourceId source) = 0;
  virtual bool ClipPlaying(SourceId source) const = 0;
  virtual double ClipTime(SourceId source) const = 0;
  virtual void ReleaseSource(SourceId /*source*/) {}
  // Some volume changed: apply Gain() again to every voice still sounding.
  virtual void GainsChanged() = 0;

  float Gain(SourceId source, float volumeScale) const;
  double Now() const { return clock_ ? clock_() : 0.0; }

 private:
  struct SourceState {
    float volume = 1;
    std::string clip;  // empty until the first Play
  };
  SourceState* Find(SourceId source, std::string_view action);
  void Record(AudioEventKind kind, std::string clip, float volume, bool loop, SourceId source);

  std::unordered_map<SourceId, SourceState> sources_;
  SourceId nextSource_ = 1;
  float master_ = 1;
  bool muted_ = false;
  Clock clock_;
  std::vector<AudioEvent> recorded_;
};

}  // namespace engine
