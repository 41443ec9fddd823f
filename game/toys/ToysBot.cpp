// The bot at the toy stand: it sends the listed toys to the basket, dragged
// anywhere or tapped, and now and then a toy the list does not want, which
// falls away.
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/fruits/StandBot.hpp"
#include "game/toys/Toy.hpp"
#include "game/toys/ToysPickingController.hpp"

namespace Supermarket_Game {
namespace {

struct Visit {
  engine::ObjectId controller{};
  int wrongToys = 0;
};
Visit& CurrentVisit() {
  static Visit visit;
  return visit;
}

std::vector<Toy*> FreeToys(const ToysPickingController& c, bool wanted) {
  std::vector<Toy*> out;
  for (Toy* toy : engine::FindObjectsOfType<Toy>()) {
    auto* hit = toy->gameObject()->GetComponent<engine::Collider2D>();
    if (hit && hit->enabled() && c.CheckToysInList(toy->_toyData) == wanted) out.push_back(toy);
  }
  return out;
}

void PlayToys(bot::Autoplay& b) {
  ToysPickingController* c = ToysPickingController::current.get();
  if (!c) return;
  Visit& visit = CurrentVisit();
  if (visit.controller != c->id()) {
    visit = Visit{c->id()};
    b.Wait(1.8f + b.Value());
    return;
  }
  std::vector<Toy*> pool;
  if (visit.wrongToys < 2 && b.Chance(0.25f)) {
    pool = FreeToys(*c, false);
    if (!pool.empty()) {
      ++visit.wrongToys;
      engine::Log::Info("autoplay: a toy the list does not want");
    }
  }
  if (pool.empty()) pool = FreeToys(*c, true);
  if (pool.empty()) {
    b.Wait(0.5f);
    return;
  }
  Toy* toy = pool[static_cast<std::size_t>(b.Range(0, static_cast<int>(pool.size())))];
  // Wherever the finger lets go, a listed toy goes to the basket.
  const engine::Vec3 to{-5.0f + 10.0f * b.Value(), -2.5f + 5.0f * b.Value(), 0};
  SendThing(b, toy->gameObject(), to);
  b.Wait(0.6f + 0.6f * b.Value());
}

}  // namespace

void RegisterToysBot() { bot::Autoplay::RegisterPlayer(Scenes::toys, PlayToys); }

}  // namespace Supermarket_Game
