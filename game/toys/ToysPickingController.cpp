/*
 * Runs the toy stand from set-up to departure. Start loads the toy kinds, and SetUpTable scatters
 * the drawn toys and makes a list line for each listed kind. Two collections then shrink
 * separately: _toysRemainToPick loses a kind when its toy lands in the basket, and _toyListitem
 * loses a line when that line is reported done. The second one running empty is what ends the
 * visit, through Finish.
 */
#include "game/toys/ToysPickingController.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/ItemList.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/toys/Toy.hpp"
#include "game/toys/ToyTableDraw.hpp"

namespace Supermarket_Game {

void ToysPickingController::Awake() { current = this; }

void ToysPickingController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->fruitInBasket.Add<&ToysPickingController::ToyPicked>(this);
    hub->fruitListItemDone.Add<&ToysPickingController::ToyListItemDone>(this);
  }
}

void ToysPickingController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->fruitInBasket.Remove<&ToysPickingController::ToyPicked>(this);
    hub->fruitListItemDone.Remove<&ToysPickingController::ToyListItemDone>(this);
  }
}

void ToysPickingController::Start() {
  SceneController::Start();
  SetUpTable(engine::Resources::LoadAll<SO_ColorableSprites>("ScriptableObjects/Toys"));
}

void ToysPickingController::SetUpTable(std::vector<const SO_ColorableSprites*> kinds) {
  ToysData = std::move(kinds);
  // DrawToyTable removes what it lays, so afterwards ToysData holds just the kinds left over.
  const ToyTableDraw draw = DrawToyTable(ToysQuantity, ToysData);
  const engine::Vec3 centre = table ? table->position() : engine::Vec3::Zero();
  std::vector<Toy*> laid;
  for (const SO_ColorableSprites* kind : draw.laid) {
    if (!toyTemplate) break;
    const engine::Vec2 u = engine::Random::insideUnitCircle();
    // With the table at (-1.6, -0.75) and u at (0.6, -0.4) the toy lies at (-0.7, -1.35).
    const engine::Vec3 at{centre.x + kTableRadius * u.x, centre.y + kTableRadius * u.y, centre.z};
    engine::GameObject* toy = engine::Instantiate(toyTemplate.get(), at, 0.0f);
    toy->SetActive(true);
    if (auto* t = toy->GetComponent<Toy>()) {
      t->Init(kind);
      // Kept for the pass at the end: which toys are listed is known only once the loop below has
      // filled _toysRemainToPick.
      laid.push_back(t);
    }
  }
  for (const SO_ColorableSprites* kind : draw.listed) {
    ItemList* item = nullptr;
    if (toyListItem && toysListPanel) {
      engine::GameObject* go = engine::Instantiate(toyListItem.get(), toysListPanel.get());
      go->SetActive(true);
      item = go->GetComponent<ItemList>();
    }
    if (!item) {
      engine::Log::Error("Toy stand: no list line template; the stand cannot be played");
      break;
    }
    item->Init(kind, 1);
    _toysRemainToPick.push_back(kind);
    _toyListitem.emplace_back(item);
  }
  // The scatter can pile toys on top of one another; a listed toy is never
  // the one buried, so a small child can always see what the list asks for.
  for (Toy* t : laid)
    if (CheckToysInList(t->_toyData))
      for (auto& r : t->spriteRenderers)
        if (r) r->SetSortingOrder(r->sortingOrder() + kListedOnTop);
  // Nothing to pick would leave the child stuck here.
  if (_toyListitem.empty()) Finish();
}

// Compares pointers, so it asks for the very same asset. A kind stays wanted while its toy is
// still flying, because ToyPicked runs on landing.
bool ToysPickingController::CheckToysInList(const SO_ColorableSprites* toyData) const {
  return std::find(_toysRemainToPick.begin(), _toysRemainToPick.end(), toyData) != _toysRemainToPick.end();
}

void ToysPickingController::ToyPicked(const SO_ColorableSprites* toyData) {
  auto it = std::find(_toysRemainToPick.begin(), _toysRemainToPick.end(), toyData);
  if (it != _toysRemainToPick.end()) _toysRemainToPick.erase(it);
}

void ToysPickingController::ToyListItemDone(ItemList* line) {
  // Lines whose object is already gone are dropped as well; a dead ref left behind would keep the
  // list from running empty.
  std::erase_if(_toyListitem, [line](const engine::Ref<ItemList>& l) { return !l || l.get() == line; });
  if (_toyListitem.empty()) Finish();
}

// A shopping list without a toy entry gets a warning, and the scene change goes ahead anyway.
// _celebration is set first, so handlers of GoToScene already find it true.
void ToysPickingController::Finish() {
  GameManager* gm = GameManager::current.get();
  if (!gm || !ShoppingList::MarkDone(gm->currentShoppingList, Stands::toys))
    engine::Log::Warning("Toy stand: the shopping list has no toy entry to mark done");
  _celebration = true;
  EventManager* hub = EventManager::current.get();
  if (hub && hub->GoToScene.HasHandlers()) hub->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
