#pragma once
// The bakery: loaves of five shapes ride the belts, the child sorts them into
// the bags of their shapes, and when no loaf of a bag's shape is left one
// bakery bag goes to the checkout and the trip returns to the supermarket.
//
// Set up when it is created: bags get distinct shapes, loaves are drawn and
// dealt to the belts. A set-up in which no loaf fits any bag is drawn again;
// content that can never give one leaves the stand with an error line.
// One per bakery scene; `current` reads as gone afterwards.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/bakery/Shape.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {

class BreadLine;
class ShoppingBag;
class SO_ColorableSprites;

class BreadPickingController : public SceneController {
 public:
  static inline engine::Ref<BreadPickingController> current;
  static constexpr std::string_view kBreadsFolder = "ScriptableObjects/Breads";
  // Set-ups drawn before the content is taken to be unable to give a game.
  static constexpr int kMaxSetUps = 100;

  engine::Ref<engine::GameObject> BreadTemplate;
  std::vector<engine::Ref<BreadLine>> lines;
  std::vector<engine::Ref<ShoppingBag>> shoppingBags;
  engine::Ref<engine::GameObject> GO_BreadChekOutBag;
  std::vector<const SO_ColorableSprites*> BreadsData;
  std::vector<int> NumberBreads;  // by shape value: loaves still on the belts
  int minBreads = 21;
  int maxBreads = 21;
  bool useSameShapesAsShoppingBags = false;

  void SetShoppingBags();
  void InstantiateBreads();
  void ScaleShoppingBag(Shape::ShapeType shape, float scale, float duration);
  static Shape::ShapeType GetShapeType(std::string_view name);
  void PickBread(Shape::ShapeType shape);
  void CheckGameEnd();

  // Bags and loaves, drawn until at least one loaf fits a bag. False, with
  // one error line, when the content cannot give such a set-up.
  bool SetUpGame();
  // The loaves of the set-up, in creation order.
  const std::vector<engine::Ref<engine::GameObject>>& Breads() const { return breads_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool HasBreadKindForBags() const;
  bool AnyBagShapeOnBelts() const;
  void ClearBreads();
  std::vector<engine::Ref<engine::GameObject>> breads_;
  bool playable_ = false;
};

}  // namespace Supermarket_Game
