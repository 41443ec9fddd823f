#pragma once
// The character selection: one button per character; a press stores the
// choice and starts the trip in the supermarket.

#include "engine/math/Vector.hpp"
#include "game/framework/GlobalConstants.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class CharacterSelectionController : public SceneController {
 public:
  static inline engine::Ref<CharacterSelectionController> current;
  void CharacterSelected(Characters character, engine::Vec3 position);

 protected:
  void Awake() override { current = this; }
  void Start() override;
};

class CharacterButton : public engine::Component {
 public:
  Characters character = Characters::dizaz;
  void CharacterSelected();
};

}  // namespace Supermarket_Game
