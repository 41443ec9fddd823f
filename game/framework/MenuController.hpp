#pragma once
// The menu: empties the cart and the list for the next trip (the chosen
// character stays), takes the banner down and plays the menu music.

#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class MenuController : public SceneController {
 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
