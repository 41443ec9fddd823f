#pragma once
// A component that plays sounds from its scene object: one clip of its own
// (music, a jingle, the celebration's fanfare) and any number of overlapping
// one-shots on top.
//
//   auto* music = go->AddComponent<AudioSource>(AudioSource::Settings{
//       .clip = SoundBank::Get("music"), .loop = true, .playOnAwake = false});
//   music->Play();
//   music->PlayOneShot(SoundBank::Get("click"));
//
// Each time the source is enabled with playOnAwake it plays its clip; when it
// is disabled or destroyed its clip stops and its one-shots play to their
// end. Clips must outlive the source (SoundBank's live for the whole run).
// A copy (a template instance) has the same settings and plays on its own.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  struct Settings {
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
  };

  AudioSource() = default;
  explicit AudioSource(const Settings& settings) : settings_(settings) {}
  // Copies the settings only; the copy gets a voice of its own when it plays.
  AudioSource(const AudioSource& other) : Component(other), settings_(other.settings_) {}
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  const AudioClip* clip() const { return settings_.clip; }
  // Takes effect at the next Play; what is sounding goes on.
  void SetClip(const AudioClip* clip) { settings_.clip = clip; }
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop) { settings_.loop = loop; }
  bool playOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);

  // Starts the clip from its beginning, also when it is already playing.
  void Play();
  void Stop();
  // Plays `clip` once over everything else; never stops the source's clip.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);

  bool isPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  double time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The device's id for this source, opened on first use and again after the
  // app changes device.
  SourceId Voice();
  bool HasVoice() const;
  void Close();
  bool CanPlay(const char* what) const;

  Settings settings_;
  SourceId voice_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
