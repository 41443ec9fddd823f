// The toy stand: a toy shop with a big round table of toys, the list on a
// paper above and the basket on the floor to the right.
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/framework/Placement.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/StandScene.hpp"
#include "game/toys/BasketToys.hpp"
#include "game/toys/Toy.hpp"
#include "game/toys/ToysLayout.hpp"
#include "game/toys/ToysPickingController.hpp"

namespace Supermarket_Game {
namespace {

using namespace toys_layout;

// Builds the toy that SetUpTable copies. It stays inactive so that the template itself is neither
// shown nor picked; the copies are switched on as they are made.
engine::GameObject* MakeToyTemplate() {
  engine::GameObject* toy = MakeColourPicture("Toy", nullptr, "ContainerContent", 10);
  toy->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
  toy->AddComponent<Toy>();
  // Lower toys in front, so the pile reads as lying on the table.
  toy->AddComponent<ZPosByYPos>();
  toy->SetActive(false);
  return toy;
}

// The basket is a back picture with the front as its child, on separate layers. Landed toys go on
// a third, ContainerContent, so whether they look inside the basket depends on the order of those
// three layers.
void MakeBasket(engine::Vec3 at) {
  auto* back = kit::MakeSprite("Basket", "toy_basket_back", at, "Stands", 5);
  kit::MakeSprite("Front", "toy_basket_front", {0, 0, 0}, "Items", 5, back->transform());
  auto* basket = back->gameObject()->AddComponent<BasketToys>();
  engine::GameObject* entry = engine::GameObject::Create("Entry", back->transform());
  // Above the highest slot (0.6), so a toy flies in over the basket before Landed sets it down on
  // a slot.
  entry->transform()->SetLocalPosition({0, 0.8f, 0});
  basket->Entry = entry->transform();
  // As many slots as a full list has lines. Their order here is the order that currentPlaceHolder
  // counts through.
  const engine::Vec2 slots[] = {{-0.6f, 0.45f}, {0.6f, 0.45f}, {0.0f, 0.6f}};
  int i = 0;
  for (engine::Vec2 p : slots) {
    engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(i++), back->transform());
    slot->transform()->SetLocalPosition({p.x, p.y, 0});
    basket->placeholders.emplace_back(slot->transform());
  }
}

}  // namespace

void BuildToysScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  // The controller's fields below must be filled before its Start runs, because SetUpTable reads
  // the table, the toy template and both list refs.
  auto* controller = engine::GameObject::Create("ToysPickingController")->AddComponent<ToysPickingController>();
  controller->colorLista = engine::Color::FromBytes(225, 240, 255);
  kit::MakeSprite("Background", "toys_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  auto* table = kit::MakeSprite("Table", "toy_table", kTable, "Stands", 0);
  controller->table = table->transform();
  MakeBasket(kBasket);
  controller->toyTemplate = MakeToyTemplate();

  engine::Transform* canvas = kit::MakeCanvas();
  const StandListPanel list = BuildStandListPanel(canvas);
  controller->toysListPanel = list.panel;
  controller->toyListItem = list.lineTemplate;
}

}  // namespace Supermarket_Game
