#pragma once
// The game's music and short interface sounds. Lives on the persistent root
// object, so music keeps playing across scene changes until a scene starts
// another piece; sounds overlap each other and never cut the music.
//
//   AudioManager::current->PlaySound(AudioManager::current->click);

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class AudioManager : public engine::Component {
 public:
  static inline engine::Ref<AudioManager> current;

  const engine::AudioClip* music = nullptr;
  const engine::AudioClip* music_supermarket = nullptr;
  const engine::AudioClip* click = nullptr;
  const engine::AudioClip* correct = nullptr;
  const engine::AudioClip* wrong = nullptr;
  const engine::AudioClip* grab = nullptr;
  const engine::AudioClip* drop = nullptr;
  engine::Ref<engine::AudioSource> musicSource_;
  engine::Ref<engine::AudioSource> soundSource_;

  // The game's own clips, as the persistent root object is built with them.
  void UseBuiltInClips();

  void PlaySound(const engine::AudioClip* clip, float volume = 1.0f);
  void PlayMusic(bool play = true);
  // Starts `musicClip` from the beginning, also when it was already playing;
  // with `play` false only stops the music and keeps its clip.
  void PlayMusic(const engine::AudioClip* musicClip, bool play = true);

 protected:
  void Awake() override;
};

}  // namespace Supermarket_Game
