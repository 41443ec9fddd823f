// The bot in the bakery: it drags loaves from the belts into the bag of their
// shape, and now and then into the wrong bag, drops one just short of its bag
// or tries a loaf no bag wants.
#include <vector>

#include "engine/input/Collider2D.hpp"
#include "game/bakery/Bread.hpp"
#include "game/bakery/BreadPickingController.hpp"
#include "game/bakery/ShoppingBag.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
namespace {

// Far enough from the edges that the loaf is still there when the finger is.
constexpr float kReachX = 5.6f;

ShoppingBag* BagOf(BreadPickingController& c, Shape::ShapeType shape) {
  for (auto& bag : c.shoppingBags)
    if (bag && bag->shapeType == shape) return bag.get();
  return nullptr;
}

// Loaves on screen that the finger can pick up, those some bag wants first.
void LoavesInReach(BreadPickingController& c, std::vector<Bread*>& wanted, std::vector<Bread*>& unwanted) {
  for (const auto& loaf : c.Breads()) {
    if (!loaf || !loaf->activeInHierarchy()) continue;
    auto* hit = loaf->GetComponent<engine::Collider2D>();
    auto* bread = loaf->GetComponent<Bread>();
    if (!hit || !hit->enabled() || !bread) continue;
    const engine::Vec3 at = loaf->transform()->position();
    if (at.x < -kReachX || at.x > kReachX) continue;
    (BagOf(c, bread->shapeType) ? wanted : unwanted).push_back(bread);
  }
}

void PlayBakery(bot::Autoplay& b) {
  BreadPickingController* c = BreadPickingController::current.get();
  if (!c || c->shoppingBags.empty()) {
    b.Wait(0.5f);
    return;
  }
  std::vector<Bread*> wanted, unwanted;
  LoavesInReach(*c, wanted, unwanted);
  if (wanted.empty()) {
    b.Wait(0.5f);
    return;
  }
  // A child's pause first; the loaves move on meanwhile, so the loaf is
  // chosen where it is once the pause is over.
  static bool paused = false;
  paused = !paused;
  if (paused) {
    b.Wait(0.3f + 0.5f * b.Value());
    return;
  }
  const float roll = b.Value();
  Bread* loaf = wanted[static_cast<std::size_t>(b.Range(0, static_cast<int>(wanted.size())))];
  ShoppingBag* bag = BagOf(*c, loaf->shapeType);
  engine::Vec3 drop = bag->transform()->position();
  if (roll < 0.1f && !unwanted.empty()) {
    // A loaf no bag wants: it rides on.
    loaf = unwanted[static_cast<std::size_t>(b.Range(0, static_cast<int>(unwanted.size())))];
  } else if (roll < 0.2f && c->shoppingBags.size() > 1) {
    // The wrong bag.
    for (auto& other : c->shoppingBags)
      if (other && other.get() != bag) {
        drop = other->transform()->position();
        break;
      }
  } else if (roll < 0.3f) {
    // Just short of the right bag: too far to go in.
    drop.y += bag->distanceMin + 0.1f + 0.3f * b.Value();
  } else {
    drop.x += 0.6f * (b.Value() - 0.5f);
    drop.y += 0.4f * (b.Value() - 0.5f);
  }
  b.DragWorld(loaf->transform()->position(), drop, 0.5f + 0.3f * b.Value());
  b.Wait(0.6f);
}

}  // namespace

void RegisterBakeryBot() { bot::Autoplay::RegisterPlayer(Scenes::bakery, PlayBakery); }

}  // namespace Supermarket_Game
