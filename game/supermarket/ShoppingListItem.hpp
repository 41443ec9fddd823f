#pragma once
// A line of the supermarket's shopping list: the entry's picture and, once
// the entry is done, a tick. Lines that are not done shake whenever the
// child presses a stand the list does not want.
//
//   auto* line = engine::Instantiate(lineTemplate, panel);
//   line->SetActive(true);
//   line->GetComponent<ShoppingListItem>()->Init(entry);
//
// Made each time the supermarket (or its welcome pop-up) starts; shows the
// list as it is at that moment and dies with the scene.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

class ColorObject;
class SO_ColorableSprites;
class SO_ShoppingListItem;

// What a line keeps of its entry; only the picture is filled in.
struct ShoppingItemData {
  const SO_ColorableSprites* ColorableSprites = nullptr;
  Stands Stand = Stands::fruits;
};

class ShoppingListItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> check;
  engine::Ref<Supermarket_Game::ColorObject> ColorObject;

  ShoppingItemData& ItemData() { return _itemData; }

  void Init(const SO_ShoppingListItem* itemmData);
  void ShaceScale(Stands stand);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ShoppingItemData _itemData;
};

}  // namespace Supermarket_Game
