// Stand scenes that are not built yet show their stand and a way back.
#include "engine/ui/Button.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneButtons.hpp"
#include "game/framework/SceneController.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

// Adds nothing to SceneController; it gives these scenes a type of their own to attach as
// controller.
class ComingSoonController : public SceneController {};

}  // namespace

// Builds one fixed layout in which only the stand's picture differs. The scene value has no effect
// on the result.
void BuildComingSoonScene(Scenes scene, const char* standSprite) {
  kit::MakeCamera(kit::kSky);
  engine::GameObject::Create("Controller")->AddComponent<ComingSoonController>();
  kit::MakeSprite("Floor", "market_floor", {-6.5f, -3.7f, 0}, "Background");
  kit::MakeSprite("Stand", standSprite, {0, -2.2f, 0}, "Stands");
  engine::Transform* canvas = kit::MakeCanvas();
  // Placed from the top left corner: 24 units in and, as y is negative, 24 down.
  auto* back = kit::MakeButton(canvas, "Back", "ui_button_back", kit::kTopLeft, {24, -24}, {120, 120});
  (void)scene;
  auto* go = back->gameObject()->AddComponent<GoToScene>();
  // The way back is the supermarket from each of these scenes, and the target is set before the
  // click handler is attached.
  go->sceneToGo = Scenes::supermarket;
  back->onClick.Add<&GoToScene::SwitchScene>(go);
}

void BuildFruitsScene(engine::Scene&) { BuildComingSoonScene(Scenes::fruits, "stand_fruits"); }
// The weighing scene shows the same picture as the fruit stand, so the two look alike.
void BuildFruitsWeightScene(engine::Scene&) { BuildComingSoonScene(Scenes::fruits_weight, "stand_fruits"); }
void BuildToysScene(engine::Scene&) { BuildComingSoonScene(Scenes::toys, "stand_toys"); }
void BuildCakesScene(engine::Scene&) { BuildComingSoonScene(Scenes::cakes, "stand_cakes"); }
void BuildBakeryScene(engine::Scene&) { BuildComingSoonScene(Scenes::bakery, "stand_bakery"); }
void BuildProductsScene(engine::Scene&) { BuildComingSoonScene(Scenes::products, "stand_products"); }

}  // namespace Supermarket_Game
