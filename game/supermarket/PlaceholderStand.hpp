#pragma once
// A stand whose own little game is not built yet: it shows the stand, and a
// big tick buys what the list asks of it there (the entry is done, one item
// goes to the cart) and goes back with a celebration, as a finished stand
// does. The back button leaves without buying.

#include "game/framework/GlobalConstants.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class SO_ShoppingListItem;

class PlaceholderStandController : public SceneController {
 public:
  Stands stand = Stands::fruits;
  engine::Ref<engine::GameObject> buyButton;

  // Whether the list still needs something from this stand.
  bool HasSomethingToBuy() const;
  void Buy();

 protected:
  void Start() override;
};

// A bought item that looks like the entry's list picture.
engine::GameObject* MakeBoughtItem(const SO_ShoppingListItem& entry);

}  // namespace Supermarket_Game
