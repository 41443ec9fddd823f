#pragma once
// The picking scene of the fruit stand: fills the boxes with kinds drawn at
// random, shows three list lines of one to three fruits, and moves on to the
// weighing once every line is complete. The fruit counts it leaves in
// GameManager::fruitsPicked are what the weighing bags.
//
//   FruitPickingController::current->CheckFruitInList(apple);   // at a landing
//
// One per fruits scene.

#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class FruitBox;
class ItemList;
class SO_ColorableSprites;

class FruitPickingController : public SceneController {
 public:
  static inline engine::Ref<FruitPickingController> current;

  engine::Ref<engine::GameObject> FruitTemplate;
  std::vector<engine::Ref<FruitBox>> boxes;
  engine::Ref<engine::Transform> fruitListPanel;
  engine::Ref<engine::GameObject> fruiListItem;
  std::vector<const SO_ColorableSprites*> FruitsData;
  std::vector<engine::Ref<ItemList>> _fruitListitem;
  std::vector<const SO_ColorableSprites*> _fruitsRemainToPick;

  void FruitListItemDone(ItemList* line);
  void FruitPicked(const SO_ColorableSprites* fruitData);
  bool CheckFruitInList(const SO_ColorableSprites* fruitData);

  // The set-up with the given kinds (Start passes every fruit asset).
  void SetUpStand(std::vector<const SO_ColorableSprites*> kinds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Leave();
};

}  // namespace Supermarket_Game
