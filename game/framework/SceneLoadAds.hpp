#pragma once
// Asks for an interstitial after each scene load, except on the way to the
// character selection, to the menu before the run's first supermarket visit,
// and on that first visit itself. Lives on the persistent root object "DDOL".

#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

namespace Supermarket_Game {

class SceneLoadAds : public engine::Component {
 public:
  bool showAdFirstTime = false;
  // The name of the scene being changed to; absent until a transition sets
  // it, and never cleared, so an unannounced load reuses the last value.
  std::optional<std::string> nextScene;

  void SetNextSceneToLoad(std::string nextSceneToLoad) { nextScene = std::move(nextSceneToLoad); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(engine::Scene* scene);
};

}  // namespace Supermarket_Game
