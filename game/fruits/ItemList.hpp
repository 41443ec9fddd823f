#pragma once
// A line of a stand's own list (fruit stand, toy stand): one to three
// pictures of the item still wanted, then a tick. Three layouts, `item1`,
// `item2`, `item3`, are consecutive siblings; the one for the count left is
// shown, and each matching item in the basket steps one layout down.
//
//   ItemList* line = BuildItemListLine(panel, "Line apple")->GetComponent<ItemList>();
//   line->Init(apple, 3);   // then counts the hub's fruitInBasket(apple)
//
// Lives in its stand's scene; listens to the hub while enabled.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;
class FruitImage;

class ItemList : public engine::Component {
 public:
  engine::Ref<engine::Transform> item1, item2, item3;
  engine::Ref<engine::GameObject> check;
  const SO_ColorableSprites* _fruitData = nullptr;
  std::int32_t fruitToPick = 0;
  std::vector<engine::Ref<FruitImage>> fruitImages;
  engine::Ref<engine::Transform> placeholder;

  // `quantity` 1 to 3.
  void Init(const SO_ColorableSprites* fruitData, std::int32_t quantity);
  void FruitInBasket(const SO_ColorableSprites* fruitData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitPictures();
};

// A UI line with the three layouts and the tick, under `parent` (a canvas
// element), 240 x 110 layout pixels.
engine::GameObject* BuildItemListLine(engine::Transform* parent, std::string name);

}  // namespace Supermarket_Game
