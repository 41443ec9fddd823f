// The bot in the product aisle: it taps the listed products as they roll
// past, now and then a product the list does not want or a second copy of
// one already in the cart, sometimes presses the speed button, and on some
// visits lets the aisle end with products missing, then tries again or asks
// for help.
#include <algorithm>
#include <vector>

#include "engine/input/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/GameManager.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/products/Product.hpp"
#include "game/products/ProductItemList.hpp"
#include "game/products/ProductsController.hpp"
#include "game/products/ProductsLayout.hpp"

namespace Supermarket_Game {
namespace {

// The bot's plan for one visit of the aisle.
struct Visit {
  engine::ObjectId controller{};
  int listedToTake = 4;  // fewer: the aisle ends with products missing
  int wrongTaps = 0;
  int copyTaps = 0;
  int speedPresses = 0;
  bool settled = false;
};
Visit& CurrentVisit() {
  static Visit visit;
  return visit;
}
// Set by a try again, so the next visit plays the aisle through.
bool& Retried() {
  static bool retried = false;
  return retried;
}

// Products on screen that can be tapped now, left (leaving soonest) first.
std::vector<Product*> ProductsInView() {
  std::vector<Product*> found;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return found;
  const float x = camera->transform()->position().x;
  const float half = 6.5f - aisle_layout::kTapMargin;
  for (Product* p : engine::FindObjectsOfType<Product>()) {
    auto* hit = p->gameObject()->GetComponent<engine::Collider2D>();
    if (!hit || !hit->enabled() || !p->Data()) continue;
    const engine::Vec2 at = hit->worldCenter();
    if (at.x > x - half && at.x < x + half) found.push_back(p);
  }
  std::sort(found.begin(), found.end(), [](Product* a, Product* b) { return a->transform()->position().x < b->transform()->position().x; });
  return found;
}

void Tap(bot::Autoplay& b, Product* p) {
  const engine::Vec2 at = p->gameObject()->GetComponent<engine::Collider2D>()->worldCenter();
  b.TapWorld({at.x, at.y, 0});
}

// Records on the list that are already in the cart.
bool Collected(const ProductsController& c, const ProductData* record) {
  if (c.CheckProductInList(record) || !c.TR_fruitListPanel) return false;
  for (auto* line : c.TR_fruitListPanel->gameObject()->GetComponentsInChildren<ProductItemList>())
    if (line->_productData.get() == record) return true;
  return false;
}

void PressEndButton(bot::Autoplay& b) {
  GameManager* gm = GameManager::current.get();
  // With nothing in the cart, help would leave the checkout without products.
  const bool bought = gm && !gm->newItemsPurchased.empty();
  const bool again = !bought || b.Chance(0.5f);
  engine::GameObject* button = engine::GameObject::Find(again ? "TryAgain" : "Help");
  if (!button) {
    b.Wait(0.3f);
    return;
  }
  b.Wait(1.2f + b.Value());
  Retried() = again;
  b.TapObject(button);
  b.Wait(again ? 2.0f : 6.0f);
}

void PlayProducts(bot::Autoplay& b) {
  ProductsController* controller = ProductsController::current.get();
  if (!controller) {
    b.Wait(0.3f);
    return;
  }
  Visit& visit = CurrentVisit();
  if (visit.controller != controller->id()) {
    visit = Visit{controller->id()};
    const bool letEnd = !Retried() && b.Chance(0.25f);
    Retried() = false;
    visit.listedToTake = letEnd ? b.Range(1, 3) : 4;
    visit.wrongTaps = b.Chance(0.6f) ? b.Range(1, 3) : 0;
    visit.copyTaps = b.Chance(0.5f) ? 1 : 0;
    visit.speedPresses = b.Chance(0.4f) ? b.Range(1, 4) : 0;
    b.Wait(1.7f);  // the opening iris
    return;
  }
  if (controller->EndPopUp && controller->EndPopUp->activeInHierarchy()) {
    PressEndButton(b);
    return;
  }
  if (visit.speedPresses > 0 && controller->cameraMoveTween.ElapsedPercentage() > 0.1f) {
    if (engine::GameObject* speed = engine::GameObject::Find("Speed")) {
      --visit.speedPresses;
      b.TapObject(speed);
      b.Wait(0.3f + 0.3f * b.Value());
      return;
    }
  }
  const std::vector<Product*> inView = ProductsInView();
  std::vector<Product*> wanted, wrong, copies;
  for (Product* p : inView) {
    if (controller->CheckProductInList(p->Data())) {
      wanted.push_back(p);
    } else if (Collected(*controller, p->Data())) {
      copies.push_back(p);
    } else {
      wrong.push_back(p);
    }
  }
  const int taken = 4 - static_cast<int>(controller->ProductRemainToPick().size());
  Product* target = nullptr;
  if (visit.wrongTaps > 0 && !wrong.empty() && b.Chance(0.3f)) {
    --visit.wrongTaps;
    target = wrong[static_cast<std::size_t>(b.Range(0, static_cast<int>(wrong.size())))];
  } else if (visit.copyTaps > 0 && !copies.empty()) {
    --visit.copyTaps;
    target = copies.front();
  } else if (!wanted.empty() && taken < visit.listedToTake) {
    target = wanted.front();
  }
  if (!target) {
    b.Wait(0.25f);
    return;
  }
  // A child's moment to spot it.
  b.Wait(0.2f + 0.4f * b.Value());
  Tap(b, target);
  b.Wait(0.3f);
}

}  // namespace

void RegisterProductsBot() { bot::Autoplay::RegisterPlayer(Scenes::products, PlayProducts); }

}  // namespace Supermarket_Game
