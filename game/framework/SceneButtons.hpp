#pragma once
// Small button handlers that change scene. `GoToScene` drops what was bought
// at the stand and not yet carried to the cart, then asks the hub for the
// transition; `TestButtonGoToScene` loads a scene by name at once.

#include <string>

#include "engine/core/Component.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

class GoToScene : public engine::Component {
 public:
  Scenes sceneToGo = Scenes::menu;
  void SwitchScene();
};

class TestButtonGoToScene : public engine::Component {
 public:
  // The default names no scene of the build: loading it logs an error and
  // leaves the scene as it is.
  std::string m_sceneToGo = "MainMenu";
  void GoToScene();
};

}  // namespace Supermarket_Game
