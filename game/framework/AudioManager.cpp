/*
 * Plays music and short sounds through two audio sources that Awake adds to its own object. The
 * looping one holds a single clip that PlayMusic replaces, while the other plays one-shots.
 * UseBuiltInClips fills the clip pointers from the sound bank and does not touch the sources.
 */
#include "game/framework/AudioManager.hpp"

#include "engine/audio/SoundBank.hpp"
#include "engine/core/GameObject.hpp"
#include "game/audio/GameSounds.hpp"

namespace Supermarket_Game {

void AudioManager::UseBuiltInClips() {
  using engine::SoundBank;
  // Must come before the lookups, which ask the bank for these sounds by name.
  RegisterGameSounds();
  music = SoundBank::Get("music");
  music_supermarket = SoundBank::Get("music_supermarket");
  click = SoundBank::Get("click");
  correct = SoundBank::Get("correct");
  wrong = SoundBank::Get("wrong");
  grab = SoundBank::Get("grab");
  drop = SoundBank::Get("drop");
}

void AudioManager::Awake() {
  // An idle instance gets no sources, so its play methods return without a sound.
  if (current) return;  // a second instance stays idle
  current = this;
  musicSource_ = gameObject()->AddComponent<engine::AudioSource>(
      engine::AudioSource::Settings{.clip = nullptr, .volume = 1, .loop = true, .playOnAwake = false, .mute = false});
  soundSource_ = gameObject()->AddComponent<engine::AudioSource>(
      engine::AudioSource::Settings{.clip = nullptr, .volume = 1, .loop = false, .playOnAwake = false, .mute = false});
}

void AudioManager::PlaySound(const engine::AudioClip* clip, float volume) {
  // A clip that was not set is skipped silently, so callers need not test it.
  if (soundSource_ && clip) soundSource_->PlayOneShot(clip, volume);
}

void AudioManager::PlayMusic(bool play) { PlayMusic(music, play); }

void AudioManager::PlayMusic(const engine::AudioClip* musicClip, bool play) {
  if (!musicSource_) return;
  if (!play) {
    musicSource_->Stop();
    return;
  }
  musicSource_->SetClip(musicClip);
  musicSource_->Play();
}

}  // namespace Supermarket_Game
