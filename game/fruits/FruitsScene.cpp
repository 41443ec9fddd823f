// The fruit stand's picking scene: a market stall with two shelves of fruit
// boxes, the list on a paper above, and a basket on the floor.
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/Basket.hpp"
#include "game/fruits/Fruit.hpp"
#include "game/fruits/FruitBox.hpp"
#include "game/fruits/FruitPickingController.hpp"
#include "game/fruits/FruitsLayout.hpp"
#include "game/fruits/StandScene.hpp"

namespace Supermarket_Game {
namespace {

using namespace fruits_layout;

// Spots of one size, back row first: later spots are drawn in front.
engine::Transform* Spots(engine::Transform* box, const char* name, std::initializer_list<engine::Vec2> at) {
  // The spots are offsets from the box: unscaled, (-0.6, 0.44) in a box at (-4.5, 0.45) lands at
  // (-5.1, 0.89).
  engine::GameObject* group = engine::GameObject::Create(name, box);
  int i = 0;
  for (engine::Vec2 p : at) {
    engine::GameObject* spot = engine::GameObject::Create("Spot " + std::to_string(i++), group->transform());
    spot->transform()->SetLocalPosition({p.x, p.y, 0});
  }
  return group->transform();
}

// Builds a box as a back sprite with the front as its child at no offset, so moving the back moves
// the whole box. The three spot groups give room for 7 small, 5 medium or 3 big fruits.
FruitBox* MakeBox(int index, engine::Vec3 at) {
  auto* back = kit::MakeSprite("Box " + std::to_string(index), "fruit_box_back", at, "Stands", 0);
  kit::MakeSprite("Front", "fruit_box_front", {0, 0, 0}, "Items", 0, back->transform());
  auto* box = back->gameObject()->AddComponent<FruitBox>();
  box->smallFruitsPlaceholder = Spots(back->transform(), "Small",
                                      {{-0.72f, 0.42f}, {-0.24f, 0.44f}, {0.24f, 0.42f}, {0.72f, 0.44f},
                                       {-0.5f, 0.16f}, {0.0f, 0.14f}, {0.5f, 0.16f}});
  box->mediumFruitsPlaceholder =
      Spots(back->transform(), "Medium", {{-0.6f, 0.44f}, {0.0f, 0.48f}, {0.6f, 0.44f}, {-0.32f, 0.16f}, {0.32f, 0.16f}});
  box->bigFruitsPlaceholder = Spots(back->transform(), "Big", {{0.0f, 0.52f}, {-0.5f, 0.2f}, {0.5f, 0.2f}});
  return box;
}

// Builds the one fruit that is handed to the boxes as their template. It has no kind yet, hence
// the nullptr.
engine::GameObject* MakeFruitTemplate() {
  engine::GameObject* fruit = MakeColourPicture("Fruit", nullptr, "ContainerContent", 10);
  fruit->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
  fruit->AddComponent<Fruit>();
  // Switched off so the template itself is neither drawn nor touched in the scene.
  fruit->SetActive(false);
  return fruit;
}

// Entry is the point near which the bot aims its fruit; the nine slots go into placeholders in the
// order listed, as children of the basket.
Basket* MakeBasket(engine::Vec3 at) {
  auto* back = kit::MakeSprite("Basket", "fruit_basket_back", at, "Stands", 5);
  kit::MakeSprite("Front", "fruit_basket_front", {0, 0, 0}, "Items", 5, back->transform());
  auto* basket = back->gameObject()->AddComponent<Basket>();
  engine::GameObject* entry = engine::GameObject::Create("Entry", back->transform());
  entry->transform()->SetLocalPosition({0, 0.75f, 0});
  basket->Entry = entry->transform();
  const engine::Vec2 slots[] = {{-0.75f, 0.25f}, {0.0f, 0.3f}, {0.75f, 0.25f}, {-0.4f, 0.45f}, {0.4f, 0.45f},
                                {-1.0f, 0.45f}, {1.0f, 0.45f}, {0.0f, 0.55f}, {-0.55f, 0.6f}};
  int i = 0;
  for (engine::Vec2 p : slots) {
    engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(i++), back->transform());
    slot->transform()->SetLocalPosition({p.x, p.y, 0});
    basket->placeholders.emplace_back(slot->transform());
  }
  return basket;
}

}  // namespace

// The boxes, fruit template, list panel and line template must all be set before the controller's
// Start runs, because SetUpStand counts the boxes and copies the line template there. Without a
// panel or line template no line is made and the stand asks to leave at once.
void BuildFruitsScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("FruitPickingController")->AddComponent<FruitPickingController>();
  controller->colorLista = engine::Color::FromBytes(255, 241, 196);
  kit::MakeSprite("Background", "fruits_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  // The order here is the box order used by SetUpStand, which gives boxes[i] the i-th drawn kind;
  // six matches the length of kBoxes.
  for (int i = 0; i < 6; ++i) controller->boxes.emplace_back(MakeBox(i, kBoxes[i]));
  MakeBasket(kBasket);
  controller->FruitTemplate = MakeFruitTemplate();

  engine::Transform* canvas = kit::MakeCanvas();
  const StandListPanel list = BuildStandListPanel(canvas);
  controller->fruitListPanel = list.panel;
  controller->fruiListItem = list.lineTemplate;
}

}  // namespace Supermarket_Game
