/*
 * Draws a round of the bakery, keeps its count and ends it. Awake loads the bread kinds and tries
 * set-ups until one can be played; Start leaves the scene if none could. During play, bags report
 * accepted loaves to PickBread, which lowers the count for that shape in NumberBreads and lets
 * CheckGameEnd decide whether the bags are done. The belts hold the same loaves as `breads_`, so
 * both lists are filled and cleared together.
 */
#include "game/bakery/BreadPickingController.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bakery/Bread.hpp"
#include "game/bakery/BreadLine.hpp"
#include "game/bakery/ShoppingBag.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {

// Reads the part of the name before the first underscore: "Heart_2" gives HEART, and a name
// without an underscore is compared whole. The position in kNames becomes the enum value, so the
// two orders must agree. An unknown word counts as CIRCLE.
Shape::ShapeType BreadPickingController::GetShapeType(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kNames = {"Circle", "Square", "Triangle", "Heart", "Moon"};
  const std::string_view word = name.substr(0, name.find('_'));
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (word == kNames[i]) return static_cast<Shape::ShapeType>(i);
  return Shape::ShapeType::CIRCLE;
}

void BreadPickingController::Awake() {
  current = this;
  // The kinds have to be loaded before SetUpGame, which gives up at once on an empty list. Its
  // result is kept for Start to act on.
  BreadsData = engine::Resources::LoadAll<SO_ColorableSprites>(kBreadsFolder);
  playable_ = SetUpGame();
}

void BreadPickingController::Start() {
  SceneController::Start();
  if (playable_) return;
  // Nothing here could ever be sorted: back to the supermarket, nothing bought.
  if (EventManager* hub = EventManager::current.get(); hub && hub->GoToScene.HasHandlers())
    hub->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

bool BreadPickingController::SetUpGame() {
  // Conditions that another draw cannot change, so no attempt is spent on them. The larger of the
  // two counts is tested because a minimum of 0 with a higher maximum can still give loaves.
  const bool impossible = BreadsData.empty() || shoppingBags.empty() || lines.empty() || std::max(minBreads, maxBreads) <= 0;
  for (int attempt = 0; !impossible && attempt < kMaxSetUps; ++attempt) {
    // Each attempt begins with empty belts, or the loaves of a failed draw would be dealt again
    // with the new ones.
    ClearBreads();
    SetShoppingBags();
    // With every loaf of a bag's shape, bags no kind can fill would make the
    // draw endless: draw the bags again instead.
    if (useSameShapesAsShoppingBags && !HasBreadKindForBags()) continue;
    InstantiateBreads();
    if (AnyBagShapeOnBelts()) return true;
  }
  ClearBreads();
  engine::Log::Error(
      "Bakery: no set-up gives a loaf that fits a bag ({} bread kinds, {} bags, {} belts, {} to {} loaves); leaving the bakery",
      BreadsData.size(), shoppingBags.size(), lines.size(), minBreads, maxBreads);
  return false;
}

void BreadPickingController::ClearBreads() {
  for (auto& loaf : breads_)
    if (loaf) engine::Object::Destroy(loaf.get());
  breads_.clear();
  NumberBreads.clear();
  // The belts' own lists are emptied too, because BreadLine makes one slot per entry and would
  // otherwise lay out slots for destroyed loaves.
  for (auto& line : lines)
    if (line) line->breads.clear();
}

void BreadPickingController::SetShoppingBags() {
  std::vector<Shape::ShapeType> shapes;
  for (int s = 0; s < Shape::ShapeTypeLength(); ++s) shapes.push_back(static_cast<Shape::ShapeType>(s));
  for (auto& bag : shoppingBags) {
    if (!bag || shapes.empty()) continue;
    const int i = engine::Random::Range(0, static_cast<int>(shapes.size()));
    bag->Initialize(shapes[static_cast<std::size_t>(i)], 0);
    // A drawn shape leaves the pool, so no two bags get the same one in this draw. Once the five
    // shapes are used up, further bags keep the shape they had.
    shapes.erase(shapes.begin() + i);
  }
}

bool BreadPickingController::HasBreadKindForBags() const {
  for (const auto* kind : BreadsData)
    for (const auto& bag : shoppingBags)
      if (kind && bag && GetShapeType(kind->name) == bag->shapeType) return true;
  return false;
}

bool BreadPickingController::AnyBagShapeOnBelts() const {
  // ClearBreads leaves NumberBreads empty, so the size is checked before a shape's value is used
  // as an index.
  if (NumberBreads.size() != static_cast<std::size_t>(Shape::ShapeTypeLength())) return false;
  for (const auto& bag : shoppingBags)
    if (bag && NumberBreads[static_cast<std::size_t>(bag->shapeType)] > 0) return true;
  return false;
}

// Needs at least one bread kind and one belt, which SetUpGame has checked: the draw indexes
// BreadsData and the dealing takes a remainder by the number of belts. When the minimum is not
// below the maximum, the minimum is the exact count.
void BreadPickingController::InstantiateBreads() {
  const int count = minBreads >= maxBreads ? minBreads : engine::Random::Range(minBreads, maxBreads);
  auto fitsABag = [&](const SO_ColorableSprites* kind) {
    for (const auto& bag : shoppingBags)
      if (bag && GetShapeType(kind->name) == bag->shapeType) return true;
    return false;
  };
  NumberBreads.assign(static_cast<std::size_t>(Shape::ShapeTypeLength()), 0);
  for (int i = 0; i < count && BreadTemplate; ++i) {
    // Created far to the left of the screen, where it waits until its belt puts it on a slot.
    engine::GameObject* loaf = engine::Instantiate(BreadTemplate.get(), engine::Vec3{-50, 0, 0}, 0.0f, nullptr);
    loaf->SetActive(true);
    const SO_ColorableSprites* kind = nullptr;
    // With the flag off, the first draw stands, so loaves that no bag wants can ride along. With
    // it on, the loop ends only because HasBreadKindForBags has found a kind that fits.
    do {
      kind = BreadsData[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(BreadsData.size())))];
    } while (useSameShapesAsShoppingBags && !fitsABag(kind));
    const Shape::ShapeType shape = GetShapeType(kind->name);
    if (auto* bread = loaf->GetComponent<Bread>()) bread->Init(kind, shape);
    NumberBreads[static_cast<std::size_t>(shape)] += 1;
    breads_.emplace_back(loaf);
    // Dealt in turn: of 21 loaves on two belts, the even numbers 0 to 20 put 11 on the first and
    // the odd ones 10 on the second.
    lines[static_cast<std::size_t>(i) % lines.size()]->breads.emplace_back(loaf);
  }
}

void BreadPickingController::ScaleShoppingBag(Shape::ShapeType shape, float scale, float duration) {
  for (auto& bag : shoppingBags)
    if (bag && bag->shapeType == shape) engine::Tween::Scale(bag->transform(), scale, duration);
}

// ShoppingBag calls this when a loaf has finished its way into the bag, so the count still
// includes loaves that are gliding in.
void BreadPickingController::PickBread(Shape::ShapeType shape) {
  if (NumberBreads.size() != static_cast<std::size_t>(Shape::ShapeTypeLength())) return;
  NumberBreads[static_cast<std::size_t>(shape)] -= 1;
  CheckGameEnd();
}

void BreadPickingController::CheckGameEnd() {
  if (NumberBreads.size() != static_cast<std::size_t>(Shape::ShapeTypeLength())) return;
  // Only shapes with a bag hold the round open. With circle, heart and moon bags all at 0, the
  // round ends even if four square loaves are still riding.
  for (const auto& bag : shoppingBags)
    if (bag && NumberBreads[static_cast<std::size_t>(bag->shapeType)] > 0) return;
  GameManager* gm = GameManager::current.get();
  if (gm && GO_BreadChekOutBag) {
    engine::GameObject* bag = engine::Instantiate(GO_BreadChekOutBag.get());
    bag->SetActive(true);
    gm->AddItemToCheckOut(bag, Stands::bakery);
  }
  // The purchase is recorded before the scene change is requested, so the list is already up to
  // date when the supermarket is asked for.
  if (gm) {
    gm->lastStandPurchased = Stands::bakery;
    ShoppingList::MarkDone(gm->currentShoppingList, Stands::bakery);
  }
  _celebration = true;
  if (EventManager* hub = EventManager::current.get(); hub && hub->GoToScene.HasHandlers())
    hub->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
