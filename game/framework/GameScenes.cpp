/*
 * Sets up what scenes rely on (sounds, sorting layers, templates), then fills the build list; it
 * only registers builder functions, and no scene is built here.
 */
#include "engine/core/Scene.hpp"
#include "game/audio/GameSounds.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {

ServiceOptions& CurrentServiceOptions() {
  // Created on the first call and shared by every later one, so settings written through the
  // reference are what later readers see.
  static ServiceOptions options;
  return options;
}

void RegisterGameScenes() {
  RegisterGameSounds();
  kit::InstallSortingLayers();
  RegisterGameTemplates();
  using Builder = void (*)(engine::Scene&);
  // Position decides the pairing: entry 4 is registered as "fruits" because Scenes::fruits is 4. A
  // new scene needs the same place here and in Scenes.
  const Builder builders[GlobalConstants::kSceneCount] = {
      BuildSplashScene,   BuildMenuScene,   BuildCharactersScene, BuildSupermarketScene,
      BuildFruitsScene,   BuildFruitsWeightScene, BuildToysScene, BuildCakesScene,
      BuildBakeryScene,   BuildProductsScene, BuildCheckoutScene, BuildPaytimeScene,
  };
  for (int i = 0; i < GlobalConstants::kSceneCount; ++i)
    engine::SceneManager::AddToBuild(std::string(SceneName(static_cast<Scenes>(i))), builders[i]);
}

}  // namespace Supermarket_Game
