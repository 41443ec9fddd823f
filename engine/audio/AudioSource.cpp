/*
 * Plays a component's clip and one-shots through the app's current audio device. The device source
 * is opened on the first play and again after a device change, while the settings stay here and
 * are applied to each new source. Enabling, disabling and destroying the component drive the same
 * calls.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"

namespace engine {

AudioSource::~AudioSource() { Close(); }

// Each device numbers its sources from 1, so an old id could name another source on a new device.
// The generation has to match before the id is used.
bool AudioSource::HasVoice() const { return voice_ != 0 && generation_ == Audio::generation(); }

SourceId AudioSource::Voice() {
  if (!HasVoice()) {
    voice_ = Audio::Device().OpenSource();
    generation_ = Audio::generation();
    // A newly opened source starts at volume 1, so the stored volume and mute must be sent before
    // anything plays.
    Audio::Device().SetSourceVolume(voice_, settings_.mute ? 0.0f : settings_.volume);
  }
  return voice_;
}

void AudioSource::Close() {
  // After a device change the old id is only forgotten, not closed on the new device.
  if (HasVoice()) Audio::Device().CloseSource(voice_);
  voice_ = 0;
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = volume;
  if (HasVoice()) Audio::Device().SetSourceVolume(voice_, settings_.mute ? 0.0f : volume);
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  if (HasVoice()) Audio::Device().SetSourceVolume(voice_, mute ? 0.0f : settings_.volume);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("audio: cannot {} on the disabled audio source of '{}'", what, name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!settings_.clip) {
    Log::Warning("audio: the audio source of '{}' has no clip to play", name());
    return;
  }
  Audio::Device().Play(Voice(), *settings_.clip, settings_.loop);
}

void AudioSource::Stop() {
  if (HasVoice()) Audio::Device().Stop(voice_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!clip) {
    Log::Warning("audio: one-shot without a clip on '{}' ignored", name());
    return;
  }
  Audio::Device().PlayOneShot(Voice(), *clip, volumeScale);
}

bool AudioSource::isPlaying() const { return HasVoice() && Audio::Device().IsPlaying(voice_); }

double AudioSource::time() const { return HasVoice() ? Audio::Device().Time(voice_) : 0.0; }

void AudioSource::OnEnable() {
  if (settings_.playOnAwake && settings_.clip) Play();
}

void AudioSource::OnDisable() {
  // The check keeps a Stop event out of the record when no clip is sounding.
  if (isPlaying()) Audio::Device().Stop(voice_);
}

void AudioSource::OnDestroy() { Close(); }

}  // namespace engine
