// The bot in the cake shop: in each step it taps or drags an option (now and
// then it drops one far from the cake, or changes its mind and chooses again),
// then presses the confirm button.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/bot/Autoplay.hpp"
#include "game/cakes/CakeOptionImage.hpp"
#include "game/cakes/CakesController.hpp"
#include "game/framework/SceneBuilders.hpp"

namespace Supermarket_Game {
namespace {

struct Step {
  engine::ObjectId controller{};
  CakesController::State state = CakesController::State::End;
  int chosen = 0;
  int wanted = 1;
};
Step& CurrentStep() {
  static Step step;
  return step;
}

std::vector<engine::GameObject*> Options(CakesController& c) {
  std::vector<engine::GameObject*> icons;
  for (auto& slot : c.cakeOptionsPlaceholders) {
    if (!slot) continue;
    for (int i = 0; i < slot->childCount(); ++i) {
      engine::GameObject* icon = slot->GetChild(i)->gameObject();
      if (icon->activeInHierarchy() && icon->GetComponent<CakeOptionImage>()) icons.push_back(icon);
    }
  }
  return icons;
}

void PlayCakes(bot::Autoplay& b) {
  CakesController* c = CakesController::current.get();
  if (!c || c->currentState == CakesController::State::End) {
    b.Wait(0.5f);
    return;
  }
  Step& step = CurrentStep();
  if (step.controller != c->id()) {
    step = Step{c->id(), c->currentState, 0, 1};
    b.Wait(1.8f);  // the opening iris
    return;
  }
  if (step.state != c->currentState) step = Step{c->id(), c->currentState, 0, b.Chance(0.3f) ? 2 : 1};
  if (step.chosen >= step.wanted && c->ConfirmSelection && c->ConfirmSelection->activeInHierarchy()) {
    b.Wait(0.6f + 0.6f * b.Value());
    b.TapObject(c->ConfirmSelection.get());
    b.Wait(0.6f);
    return;
  }
  const std::vector<engine::GameObject*> icons = Options(*c);
  if (icons.empty()) {
    b.Wait(0.3f);
    return;
  }
  b.Wait(0.5f + 0.8f * b.Value());
  engine::GameObject* icon = icons[static_cast<std::size_t>(b.Range(0, static_cast<int>(icons.size())))];
  const engine::Vec3 from = icon->transform()->position();
  if (b.Chance(0.5f)) {
    b.TapWorld(from);
  } else {
    engine::Vec3 to = c->CakePlaceholder ? c->CakePlaceholder->transform()->position() : engine::Vec3{};
    // Dropped anywhere, the choice still counts.
    if (b.Chance(0.25f)) to = {-5.0f + 2.0f * b.Value(), 2.5f, 0};
    b.DragWorld(from, to, 0.6f + 0.3f * b.Value());
  }
  step.chosen += 1;
  b.Wait(0.8f);
}

}  // namespace

void RegisterCakesBot() { bot::Autoplay::RegisterPlayer(Scenes::cakes, PlayCakes); }

}  // namespace Supermarket_Game
