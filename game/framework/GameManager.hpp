#pragma once
// The state of one shopping trip, carried across scenes on the persistent
// root object. Never stored: a trip lives only in memory.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/framework/GlobalConstants.hpp"
#include "game/framework/OrderedMap.hpp"

namespace Supermarket_Game {

class SO_ShoppingListItem;
class SO_ColorableSprites;

class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> current;

  // True marks a done entry; enumerated in display order.
  OrderedMap<const SO_ShoppingListItem*, bool> currentShoppingList;
  OrderedMap<const SO_ColorableSprites*, std::int32_t> fruitsPicked;
  std::vector<engine::Ref<engine::GameObject>> itemsBuy;
  std::vector<engine::Ref<engine::GameObject>> newItemsPurchased;
  Stands lastStandPurchased = Stands::fruits;
  std::int32_t currentPriceToPay = 0;
  Characters currentCharacter = Characters::dizaz;
  engine::Ref<engine::GameObject> GO_Celebration;

  void AddFruitToBasket(const SO_ColorableSprites* fruit_data);
  // Hands an object bought at a stand to the trip, ready for the checkout.
  void AddItemToCheckOut(engine::GameObject* itemToCheckOut, Stands stand);

 protected:
  void Awake() override;
};

}  // namespace Supermarket_Game
