#pragma once
// A runtime with the game's scenes, templates and persistent objects, as a
// run has them, for tests that play parts of the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/SpriteRenderHook.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "tests/support/TempDir.hpp"

namespace test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    engine::Audio::Open(engine::AudioBackend::Headless);
    engine::Application::SetHeadless(true);
    engine::Settings::Open(dir_ / "settings.json");
    Supermarket_Game::RegisterGameScenes();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Starts in `scene` as --start-scene does and lets it load.
  void StartIn(Supermarket_Game::Scenes scene) {
    Supermarket_Game::PrepareDirectStart(scene);
    engine::SceneManager::LoadScene(static_cast<int>(scene));
    Frames(1);
  }
  std::string SceneName() const { return engine::SceneManager::GetActiveScene()->name(); }

  engine::Runtime runtime;
  engine::SpriteRenderHook sprites;
  engine::InputSystem input;
  engine::ui::UiSystem ui;

 private:
  sm_test::TempDir dir_;
};

}  // namespace test
