#pragma once
// The supermarket hub's scene controller: draws the list when none is
// pending, shows it and the cart, flies the purchases of the stand just
// played into the cart, and opens the stand scenes the stands ask for.
//
//   SupermarketController::current->StandPressed(Stands::toys, pressPoint);
//
// One per supermarket scene; `current` names it while it lives.

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class SupermarketController : public SceneController {
 public:
  static inline engine::Ref<SupermarketController> current;

  std::int32_t standsToBuy = 3;
  engine::Ref<engine::Transform> cameraPlayer;
  engine::Ref<engine::Transform> ShoppingListPanel;
  engine::Ref<engine::GameObject> GO_ListShoppingItem;
  bool draggingScreen = false;
  engine::Ref<engine::Transform> cartPlaceholder;
  engine::Ref<engine::Transform> fruitStand, toyStand, bakeryStand, cakesStand, productsStand;
  engine::Ref<engine::Transform> lastStandPrurchasedPosition;
  // False while new items fly into the cart: walking and scrolling wait.
  bool canDrag = true;

  static constexpr float kFlightSeconds = 0.8f;
  // The sorting layer of everything in the cart.
  static constexpr const char* kCartLayer = "ContainerContent";
  // Purchases stand up out of the basket, big enough to tell apart at phone
  // size (the larger side about 94 of the 720 layout pixels), the front row
  // in front, the next rows peeking out behind it.
  static constexpr float kCartItemSize = 0.95f;  // world units
  // Where the `i`-th of `count` purchases stands, in the local units of the
  // cart's content `content`.
  static engine::Vec3 CartSlot(const engine::Transform* content, int i, int count);

  void StandPressed(Stands stand, engine::Vec3 position);
  // The reward of the cake shop's rewarded ad.
  void RewardedAddReward();
  void GoToScene(Scenes scene, engine::Vec3 fadePosition, const engine::Sprite* spriteMask) override;

  // The flight of new purchases into the cart; inactive when none flies.
  engine::Sequence returnSequence() const { return returnSequence_; }

  static Scenes SceneOf(Stands stand);

 protected:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Transform* ReturnStand(Stands stand) const;
  void ShowListLines();
  void PutCartItems();
  void FlyNewItemsToCart();

  engine::Sequence returnSequence_;
};

// Every sprite renderer on the object and below it goes onto `layer`.
void PutOnSortingLayer(engine::GameObject* object, const char* layer);

}  // namespace Supermarket_Game
