#pragma once
// The two start-up splashes. The studio splash loads its scene in the
// background and switches only once its jingle has played and the load has
// reached 0.9; the game splash loads the menu after a delay.

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

namespace Supermarket_Game {

// Keeps the start-up scene from moving on to the menu while held: the
// app-open loading screen holds it until its ad is over.
class StartupHold {
 public:
  static void Hold() { held_ = true; }
  static void Release() { held_ = false; }
  static bool held() { return held_; }

 private:
  static inline bool held_ = false;
};

class Splash_Marvlo : public engine::Component {
 public:
  std::string sceneToGo = "NOMBRE_ESCENA";
  engine::Ref<engine::AudioSource> audioSource;

  void LoadScene(std::string scene, float waitTime);
  // Called by the splash animation at the frame where the jingle starts.
  void PlaySoundFromAnimation();

 protected:
  void Start() override;

 private:
  engine::Coroutine Load(std::string scene, float waitTime);
};

class Splash : public engine::Component {
 public:
  float StartGameDelay = 2.0f;
  void LoadGame();

 protected:
  void Start() override;

 private:
  engine::Coroutine LoadAfterDelay();
};

}  // namespace Supermarket_Game
