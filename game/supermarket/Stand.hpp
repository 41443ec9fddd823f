#pragma once
// One stand of the supermarket (fruit, toys, bakery, cakes, products, the
// checkout). A press checks the stand against the shopping list: a stand
// still needed opens its scene, any other answers with the wrong sound and
// the bubble; the checkout opens only once the list is done and the cake
// shop through a rewarded ad. Drags that begin on a stand scroll the
// supermarket like any other.
//
//   auto* stand = go->AddComponent<Stand>();   // with a 2D hit area on `go`
//   stand->stand = Stands::toys;
//
// A stand takes one press per load of the supermarket.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

class Stand : public engine::Component,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
 public:
  Stands stand = Stands::fruits;
  engine::Ref<engine::GameObject> rewardedNotLoaded;
  std::vector<engine::Ref<engine::GameObject>> rewardedLoaded;
  engine::Ref<engine::GameObject> adTag;
  bool clicked = false;
  bool needRewarded = false;
  bool isCake = false;

  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  void ShowRewardedLook();
  void WrongStand();
};

}  // namespace Supermarket_Game
