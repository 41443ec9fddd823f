#pragma once
// The weighing scene of the fruit stand: one bag per picked kind arrives at
// the scale; the child presses the kind's button, sticks the printed tag on
// the bag and carries the bag into the basket, which hands it to the
// checkout. After the last bag the list's fruit entry is done.
//
//   FruitsWeightController::current->BagKind();   // the kind of the bag in play
//
// One per fruits_weight scene; reads GameManager::fruitsPicked.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class FruitsWeightController : public SceneController {
 public:
  static inline engine::Ref<FruitsWeightController> current;

  std::vector<engine::Ref<engine::GameObject>> weightButtons;
  engine::Ref<engine::GameObject> fruitBag;
  engine::Ref<engine::Transform> bagStartPosition, bagEndPosition;
  engine::Ref<engine::GameObject> GO_PrintTag;
  engine::Ref<engine::Transform> printTagStartPosition, printTagEndPosition, printTagRestPosition;
  engine::Ref<engine::Transform> basketPosition;
  engine::Ref<engine::Transform> basketPlaceholder;
  std::vector<const SO_ColorableSprites*> FruitsData;
  std::int32_t currentFruitIndex = 0;
  engine::Ref<engine::GameObject> currentBag;
  // The last tag printed (the bot looks for it).
  engine::Ref<engine::GameObject> currentTag;

  void NewBag(const SO_ColorableSprites* fruitData, std::int32_t quantity);
  void PrintTag(const SO_ColorableSprites* fruitData);
  void TagDropped(engine::Transform* tag);
  void BagPicked();
  void BagDropped(engine::Transform* bag);
  void NextBag();
  // Null when no bag is in play.
  const SO_ColorableSprites* BagKind() const;

  // The set-up with the given kinds (Start passes every fruit asset).
  void SetUpScale(const std::vector<const SO_ColorableSprites*>& kinds);

  static constexpr float kTagReach = 2.0f;
  static constexpr float kBasketReach = 4.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::int32_t CountOf(const SO_ColorableSprites* fruitData) const;
  engine::Tween basketPulse_;
};

}  // namespace Supermarket_Game
