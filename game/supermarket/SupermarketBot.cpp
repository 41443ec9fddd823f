// The bot in the supermarket: it closes the welcome pop-up, scrolls to the
// stands the list still needs and presses them (now and then a wrong one
// first), and goes to the checkout once the list is done.
#include <vector>

#include "engine/render/Camera.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/supermarket/Stand.hpp"
#include "game/supermarket/SupermarketController.hpp"
#include "game/supermarket/SupermarketLayout.hpp"

namespace Supermarket_Game {
namespace {

constexpr float kPixelsPerUnit = 1280.0f / 13.0f;

// What the bot did in the current supermarket visit.
struct Visit {
  engine::ObjectId controller{};
  bool wrongTried = false;
  bool cakeTried = false;
  bool wantCake = false;
};
Visit& CurrentVisit() {
  static Visit visit;
  return visit;
}

const char* StandObjectName(Stands stand) {
  switch (stand) {
    case Stands::fruits: return "Stand fruits";
    case Stands::toys: return "Stand toys";
    case Stands::cakes: return "Stand cakes";
    case Stands::bakery: return "Stand bakery";
    case Stands::products: return "Stand products";
    case Stands::checkout: return "Stand checkout";
  }
  return "Stand checkout";
}

// The stand the list wants next: its first open entry, else the checkout.
Stands NextStand(const ShoppingListEntries& list) {
  for (const auto& [entry, done] : list)
    if (entry && !done) return entry->stand;
  return Stands::checkout;
}

// A stand the list does not want now, or nothing when every stand is wanted.
std::optional<Stands> WrongStand(bot::Autoplay& b, const ShoppingListEntries& list) {
  std::vector<Stands> wrong;
  for (Stands s : {Stands::fruits, Stands::toys, Stands::bakery, Stands::products, Stands::checkout}) {
    if (s == Stands::checkout) {
      if (!ShoppingList::AllDone(list)) wrong.push_back(s);
      continue;
    }
    const SO_ShoppingListItem* entry = ShoppingList::EntryOf(list, s);
    const bool* done = entry ? list.Find(entry) : nullptr;
    if (!entry || (done && *done)) wrong.push_back(s);
  }
  if (wrong.empty()) return std::nullopt;
  return wrong[static_cast<std::size_t>(b.Range(0, static_cast<int>(wrong.size())))];
}

// Scrolls until the stand is in view, then presses it.
void GoAndPress(bot::Autoplay& b, Stands stand) {
  engine::GameObject* target = engine::GameObject::Find(StandObjectName(stand));
  engine::Camera* camera = engine::Camera::main();
  if (!target || !camera) {
    b.Wait(0.5f);
    return;
  }
  auto* press = target->GetComponent<Stand>();
  if (press && press->clicked) {
    b.Wait(0.5f);
    return;
  }
  const float gap = target->transform()->position().x - camera->transform()->position().x;
  if (std::abs(gap) > 3.2f) {
    // The world follows the finger: drag left to walk right.
    const float pixels = std::clamp(gap * kPixelsPerUnit, -900.0f, 900.0f);
    const float from = pixels > 0 ? 1100.0f : 180.0f;
    b.Drag({from, 300}, {from - pixels, 300}, 0.7f + 0.5f * b.Value());
    b.Wait(0.25f);
    return;
  }
  b.Wait(0.4f);
  b.TapObject(target);
  b.Wait(1.0f);
}

void PlaySupermarket(bot::Autoplay& b) {
  SupermarketController* controller = SupermarketController::current.get();
  GameManager* gm = GameManager::current.get();
  if (!controller || !gm) return;
  Visit& visit = CurrentVisit();
  if (visit.controller != controller->id()) {
    visit = Visit{controller->id()};
    b.Wait(1.8f);  // the opening iris
    // Now and then the child leaves the game for a moment and comes back.
    // Sometimes twice: a return right after an ad the game showed brings no
    // app-open ad, the next one may.
    if (b.Chance(0.2f)) {
      const int leaves = b.Chance(0.5f) ? 2 : 1;
      for (int i = 0; i < leaves; ++i) {
        b.Focus(false);
        b.Wait(1.5f + b.Value());
        b.Focus(true);
        b.Wait(0.5f);
      }
    }
    return;
  }
  if (engine::GameObject* welcome = engine::GameObject::Find("WelcomeClose")) {
    b.Wait(1.0f + b.Value());
    b.TapObject(welcome);
    b.Wait(0.5f);
    return;
  }
  if (!controller->canDrag) {
    b.Wait(0.3f);
    return;
  }
  // The cake stand opens through a rewarded ad once it shows that one is
  // ready; the test ad is then handled before any scene's player runs.
  engine::GameObject* cakes = engine::GameObject::Find(StandObjectName(Stands::cakes));
  auto* cakeStand = cakes ? cakes->GetComponent<Stand>() : nullptr;
  if (!visit.cakeTried) {
    visit.cakeTried = true;
    // At most once between two stands of the list, so the trip goes on.
    static int doneAtLastCake = -1;
    int done = 0;
    for (const auto& [entry, isDone] : gm->currentShoppingList) done += isDone ? 1 : 0;
    visit.wantCake = done != doneAtLastCake && cakeStand && cakeStand->adTag && cakeStand->adTag->activeSelf() &&
                     b.Chance(0.4f);
    if (visit.wantCake) doneAtLastCake = done;
  }
  if (visit.wantCake && cakeStand) {
    if (!cakeStand->clicked) {
      GoAndPress(b, Stands::cakes);
      return;
    }
    visit.wantCake = false;
    b.Wait(1.0f);  // the ad comes up; the bot then deals with it first
    return;
  }
  if (!visit.wrongTried) {
    visit.wrongTried = true;
    if (b.Chance(0.35f))
      if (auto wrong = WrongStand(b, gm->currentShoppingList)) {
        GoAndPress(b, *wrong);
        b.Wait(1.5f);
        return;
      }
  }
  GoAndPress(b, NextStand(gm->currentShoppingList));
}

}  // namespace

void RegisterSupermarketBot() {
  bot::Autoplay::RegisterPlayer(Scenes::supermarket, PlaySupermarket);
}

}  // namespace Supermarket_Game
