// The bot at the fruit stand. Picking: it sends wanted fruit to the basket,
// dragged or tapped, and now and then a fruit the list does not want.
// Weighing: now and then a wrong button first, a tag dropped away from the
// bag, a bag dropped beside the basket; then the right moves.
#include <algorithm>
#include <vector>

#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/fruits/Basket.hpp"
#include "game/fruits/Fruit.hpp"
#include "game/fruits/FruitBag.hpp"
#include "game/fruits/FruitBox.hpp"
#include "game/fruits/FruitButton.hpp"
#include "game/fruits/FruitPickingController.hpp"
#include "game/fruits/FruitsWeightController.hpp"
#include "game/fruits/StandBot.hpp"

namespace Supermarket_Game {
namespace {

// What the bot did in the current scene.
struct Visit {
  engine::ObjectId controller{};
  int wrongFruits = 0;
  // The bag that the three flags below belong to. PlayWeighing clears them when a new bag appears,
  // so each bag can see each mistake once.
  engine::ObjectId bag{};
  bool wrongButton = false, wrongTag = false, wrongBag = false;
};
// One record shared by both play functions; NewScene resets it when the controller changes.
Visit& CurrentVisit() {
  static Visit visit;
  return visit;
}

// True the first time it is asked in a scene: the bot waits for the iris.
bool NewScene(const engine::Component* controller) {
  Visit& visit = CurrentVisit();
  if (visit.controller == controller->id()) return false;
  // Naming only the controller sets the other fields back to their defaults, so mistakes are
  // counted afresh in each scene.
  visit = Visit{controller->id()};
  return true;
}

// Collects the fruits in the boxes that can still be touched, split by whether their kind is on
// the remaining list. A fruit without an enabled collider is skipped.
std::vector<Fruit*> FreeFruits(FruitPickingController& c, bool wanted) {
  std::vector<Fruit*> out;
  for (auto& box : c.boxes) {
    if (!box) continue;
    for (Fruit* f : box->gameObject()->GetComponentsInChildren<Fruit>()) {
      auto* hit = f->gameObject()->GetComponent<engine::Collider2D>();
      if (!hit || !hit->enabled()) continue;
      const bool isWanted = std::find(c._fruitsRemainToPick.begin(), c._fruitsRemainToPick.end(), f->_fruitData) !=
                            c._fruitsRemainToPick.end();
      if (isWanted == wanted) out.push_back(f);
    }
  }
  return out;
}

// Sends at most one fruit per call and reads the scene afresh each time.
void PlayFruits(bot::Autoplay& b) {
  FruitPickingController* c = FruitPickingController::current.get();
  auto* basket = engine::FindObjectOfType<Basket>();
  if (!c || !basket || !basket->Entry) return;
  if (NewScene(c)) {
    b.Wait(1.8f + b.Value());
    return;
  }
  // Every wanted fruit is counted off, so there is nothing left to send while the scene changes.
  if (c->_fruitsRemainToPick.empty()) {
    b.Wait(0.5f);
    return;
  }
  Visit& visit = CurrentVisit();
  std::vector<Fruit*> pool;
  // At most two unwanted fruits per scene. With no such fruit free the pool stays empty and the
  // count does not rise, so a wanted one is sent below.
  if (visit.wrongFruits < 2 && b.Chance(0.25f)) {
    pool = FreeFruits(*c, false);
    if (!pool.empty()) {
      ++visit.wrongFruits;
      engine::Log::Info("autoplay: a fruit the list does not want");
    }
  }
  if (pool.empty()) pool = FreeFruits(*c, true);
  if (pool.empty()) {
    b.Wait(0.4f);  // the wanted fruit is still flying
    return;
  }
  Fruit* fruit = pool[static_cast<std::size_t>(b.Range(0, static_cast<int>(pool.size())))];
  const engine::Vec3 basketAt = basket->Entry->position();
  SendThing(b, fruit->gameObject(), {basketAt.x + b.Value() - 0.5f, basketAt.y + 0.2f, 0});
  b.Wait(0.6f + 0.6f * b.Value());
}

FruitButton* ButtonShowing(FruitsWeightController& c, bool right) {
  std::vector<FruitButton*> found;
  for (auto& go : c.weightButtons) {
    if (!go || !go->activeInHierarchy()) continue;
    auto* button = go->GetComponent<FruitButton>();
    // Comparing the match with right lets one test serve both searches: true finds the button of
    // the bag's kind, false a button of another kind.
    if (button && button->_fruitData && (button->_fruitData == c.BagKind()) == right) found.push_back(button);
  }
  return found.empty() ? nullptr : found.front();
}

bool Touchable(engine::GameObject* go) {
  auto* hit = go ? go->GetComponent<engine::Collider2D>() : nullptr;
  return hit && hit->enabled();
}

// Works out the stage from the scene itself, last stage first: a touchable bag is carried, else a
// loose touchable tag is dragged, else a button is tapped once one is clickable.
void PlayWeighing(bot::Autoplay& b) {
  FruitsWeightController* c = FruitsWeightController::current.get();
  if (!c) return;
  if (NewScene(c)) {
    b.Wait(1.8f + b.Value());
    return;
  }
  Visit& visit = CurrentVisit();
  engine::GameObject* bag = c->currentBag.get();
  auto* bagBehaviour = bag ? bag->GetComponent<FruitBag>() : nullptr;
  if (!bag || !bagBehaviour) {
    b.Wait(0.4f);
    return;
  }
  if (visit.bag != bag->id()) {
    visit.bag = bag->id();
    visit.wrongButton = visit.wrongTag = visit.wrongBag = false;
  }
  // The tag is on: carry the bag.
  if (Touchable(bag)) {
    const engine::Vec3 from = bag->transform()->position();
    engine::Vec3 to = c->basketPosition->position();
    if (!visit.wrongBag && b.Chance(0.3f)) {
      visit.wrongBag = true;
      engine::Log::Info("autoplay: the bag dropped beside the basket");
      to = {from.x + 1.2f, from.y + 2.0f, 0};  // beside the scale, far from the basket
    } else {
      to.y += 0.4f;
    }
    b.DragWorld({from.x, from.y - 0.1f, 0}, to, 0.8f);
    b.Wait(1.0f);
    return;
  }
  engine::GameObject* tag = c->currentTag.get();
  // A stuck tag has become a child of the bag and had its collider switched off, so it fails this
  // test.
  if (tag && Touchable(tag) && tag->transform()->parent() == nullptr) {
    b.Wait(0.5f);  // let it come out of the printer
    const engine::Vec3 from = tag->transform()->position();
    engine::Vec3 to = bagBehaviour->tagPlaceholder ? bagBehaviour->tagPlaceholder->position() : c->bagEndPosition->position();
    if (!visit.wrongTag && b.Chance(0.35f)) {
      visit.wrongTag = true;
      engine::Log::Info("autoplay: the tag dropped away from the bag");
      // With the layout's bag end of (0.9, -0.25) this drops the tag at (-1.7, 1.95).
      to = {c->bagEndPosition->position().x - 2.6f, c->bagEndPosition->position().y + 2.2f, 0};
    }
    b.DragWorld(from, to, 0.7f);
    b.Wait(1.2f);
    return;
  }
  const bool ready = std::any_of(c->weightButtons.begin(), c->weightButtons.end(), [](const auto& go) {
    auto* button = go ? go->template GetComponent<FruitButton>() : nullptr;
    return button && button->clickable;
  });
  if (!ready) {
    b.Wait(0.3f);
    return;
  }
  FruitButton* press = nullptr;
  // The flag is set even when no wrong button is found; press then stays null and the right button
  // is chosen below.
  if (!visit.wrongButton && b.Chance(0.35f)) {
    visit.wrongButton = true;
    press = ButtonShowing(*c, false);
    if (press) engine::Log::Info("autoplay: a scale button of another fruit");
  }
  if (!press) press = ButtonShowing(*c, true);
  if (!press) {
    b.Wait(0.5f);
    return;
  }
  b.Wait(0.4f + 0.5f * b.Value());
  b.TapWorld(press->transform()->position());
  b.Wait(0.9f);
}

}  // namespace

// Ties each play function to the scene whose controller it reads.
void RegisterFruitsBot() {
  bot::Autoplay::RegisterPlayer(Scenes::fruits, PlayFruits);
  bot::Autoplay::RegisterPlayer(Scenes::fruits_weight, PlayWeighing);
}

}  // namespace Supermarket_Game
