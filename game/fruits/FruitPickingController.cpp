/*
 * Runs the picking half of the fruit stand. SetUpStand draws kinds for boxes and list lines and
 * fills _fruitsRemainToPick with one entry per fruit still wanted. Each fruitInBasket event takes
 * one entry off and adds the fruit to the GameManager's basket, and each fruitListItemDone event
 * drops a line from _fruitListitem. When no line is left, Leave asks for the weighing scene.
 */
#include "game/fruits/FruitPickingController.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/FruitBox.hpp"
#include "game/fruits/FruitStandDraws.hpp"
#include "game/fruits/ItemList.hpp"

namespace Supermarket_Game {

void FruitPickingController::Awake() { current = this; }

void FruitPickingController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager* hub = EventManager::current.get()) {
    // Before the lines exist, so the count is taken off before a line ticks.
    hub->fruitInBasket.Add<&FruitPickingController::FruitPicked>(this);
    hub->fruitListItemDone.Add<&FruitPickingController::FruitListItemDone>(this);
  }
}

void FruitPickingController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->fruitInBasket.Remove<&FruitPickingController::FruitPicked>(this);
    hub->fruitListItemDone.Remove<&FruitPickingController::FruitListItemDone>(this);
  }
}

void FruitPickingController::Start() {
  SceneController::Start();
  SetUpStand(engine::Resources::LoadAll<SO_ColorableSprites>("ScriptableObjects/Fruits"));
}

void FruitPickingController::SetUpStand(std::vector<const SO_ColorableSprites*> kinds) {
  FruitsData = std::move(kinds);
  // Counts from an earlier visit would otherwise be weighed again.
  if (GameManager* gm = GameManager::current.get()) gm->fruitsPicked.Clear();
  // FruitsData is passed by reference and loses the boxed kinds: with 10 kinds and 6 boxes, 4
  // remain in it.
  const FruitStandDraw draw = DrawFruitStand(static_cast<int>(boxes.size()), FruitsData);
  for (std::size_t i = 0; i < draw.boxed.size(); ++i)
    if (boxes[i]) boxes[i]->SetFruit(draw.boxed[i], FruitTemplate.get());
  for (const FruitListLine& line : draw.lines) {
    ItemList* item = nullptr;
    if (fruiListItem && fruitListPanel) {
      engine::GameObject* go = engine::Instantiate(fruiListItem.get(), fruitListPanel.get());
      go->SetActive(true);
      item = go->GetComponent<ItemList>();
    }
    if (!item) {
      engine::Log::Error("Fruit stand: no list line template; the stand cannot be played");
      break;
    }
    item->Init(line.kind, line.quantity);
    // A line of 3 apples adds three equal entries, so the number of entries of a kind is the
    // number still missing.
    _fruitsRemainToPick.insert(_fruitsRemainToPick.end(), static_cast<std::size_t>(line.quantity), line.kind);
    _fruitListitem.emplace_back(item);
  }
  // Nothing to pick would leave the child stuck here.
  if (_fruitListitem.empty()) Leave();
}

// Only asks; the entry comes off later in FruitPicked. On a refusal fruitTip is raised once per
// missing fruit, so a kind still wanted twice is raised twice.
bool FruitPickingController::CheckFruitInList(const SO_ColorableSprites* fruitData) {
  if (std::find(_fruitsRemainToPick.begin(), _fruitsRemainToPick.end(), fruitData) != _fruitsRemainToPick.end())
    return true;
  EventManager* hub = EventManager::current.get();
  // A copy: a tip handler must not change what is being walked.
  const auto remain = _fruitsRemainToPick;
  for (const SO_ColorableSprites* wanted : remain)
    if (hub && hub->fruitTip.HasHandlers()) hub->fruitTip(wanted);
  return false;
}

void FruitPickingController::FruitPicked(const SO_ColorableSprites* fruitData) {
  auto it = std::find(_fruitsRemainToPick.begin(), _fruitsRemainToPick.end(), fruitData);
  // Erases one entry, not the whole kind: [a, a, b] becomes [a, b] after one a.
  if (it != _fruitsRemainToPick.end()) _fruitsRemainToPick.erase(it);
  if (GameManager* gm = GameManager::current.get()) gm->AddFruitToBasket(fruitData);
}

void FruitPickingController::FruitListItemDone(ItemList* line) {
  // Lines whose object is gone are dropped too, since one left in the list would keep the scene
  // from ending.
  std::erase_if(_fruitListitem, [line](const engine::Ref<ItemList>& l) { return !l || l.get() == line; });
  if (_fruitListitem.empty()) Leave();
}

void FruitPickingController::Leave() {
  EventManager* hub = EventManager::current.get();
  if (hub && hub->GoToScene.HasHandlers()) hub->GoToScene(Scenes::fruits_weight, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
