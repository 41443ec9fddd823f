#pragma once
// The toy stand: lays ten different toys on the table, lists three of them,
// and goes back to the supermarket once all three are in the basket (each
// one handed to the checkout as it lands).
//
//   ToysPickingController::current->CheckToysInList(duck);   // at a release
//
// One per toys scene.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class ItemList;
class SO_ColorableSprites;

class ToysPickingController : public SceneController {
 public:
  static inline engine::Ref<ToysPickingController> current;

  std::int32_t ToysQuantity = 10;
  engine::Ref<engine::GameObject> toyTemplate;
  engine::Ref<engine::Transform> table;
  engine::Ref<engine::Transform> toysListPanel;
  engine::Ref<engine::GameObject> toyListItem;
  std::vector<const SO_ColorableSprites*> ToysData;
  std::vector<engine::Ref<ItemList>> _toyListitem;
  std::vector<const SO_ColorableSprites*> _toysRemainToPick;

  void ToyListItemDone(ItemList* line);
  void ToyPicked(const SO_ColorableSprites* toyData);
  bool CheckToysInList(const SO_ColorableSprites* toyData) const;

  // The set-up with the given kinds (Start passes every toy asset).
  void SetUpTable(std::vector<const SO_ColorableSprites*> kinds);

  static constexpr float kTableRadius = 1.5f;
  // Above every order the toys take from their height on the table.
  static constexpr int kListedOnTop = 1000;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Finish();
};

}  // namespace Supermarket_Game
