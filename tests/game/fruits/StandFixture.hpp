#pragma once
// A picking or weighing stand started as --start-scene does, with a finger
// that taps and drags at world points through the real input path.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/EventManager.hpp"
#include "support/GameFixture.hpp"

namespace test {

class StandFixture : public GameFixture {
 protected:
  // Lets the opening iris finish.
  void Enter(Supermarket_Game::Scenes scene) {
    StartIn(scene);
    Seconds(1.6f);
  }

  void TapWorld(engine::Vec3 at) { Play("tap " + Screen(at)); }
  void DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds = 0.3f) {
    Play("drag " + Screen(from) + " " + Screen(to) + " " + std::to_string(seconds));
  }

  std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    for (const auto& e : engine::Audio::Device().Recorded())
      if (e.kind == engine::AudioEventKind::OneShot) clips.push_back(e.clip);
    return clips;
  }

  Supermarket_Game::EventManager& Hub() { return *Supermarket_Game::EventManager::current; }

 private:
  static std::string Screen(engine::Vec3 at) {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
    return std::to_string(s.x) + " " + std::to_string(s.y);
  }
  // The gesture is played out before this returns, and two frames more so
  // its last event is dispatched.
  void Play(const std::string& line) {
    finger_ = std::make_unique<engine::InputScriptPlayer>(engine::InputScript::Parse(line));
    for (int i = 0; i < 600 && !finger_->finished(); ++i) Frames(1);
    Frames(2);
  }
  std::unique_ptr<engine::InputScriptPlayer> finger_;
};

}  // namespace test
