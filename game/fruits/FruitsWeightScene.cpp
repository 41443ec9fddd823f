// The fruit stand's weighing scene: the scale with its fruit buttons and
// tag printer in the middle, the basket to the left; bags come in from the
// right.
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/FruitBag.hpp"
#include "game/fruits/FruitButton.hpp"
#include "game/fruits/FruitTag.hpp"
#include "game/fruits/FruitsLayout.hpp"
#include "game/fruits/FruitsWeightController.hpp"
#include "game/fruits/StandScene.hpp"
#include "game/colorable/ColorObject.hpp"

namespace Supermarket_Game {
namespace {

using namespace fruits_layout;

// With a parent, `at` is in the parent's local space; without one it is in world space, so the
// same numbers can mean two different places.
engine::Transform* Spot(const char* name, engine::Vec3 at, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  if (parent) go->transform()->SetLocalPosition(at);
  else go->transform()->SetPosition(at);
  return go->transform();
}

// One fill level of the bag: the plastic in front, the fruit spots behind it.
engine::Transform* BagGroup(engine::Transform* bag, const char* name, const char* sprite,
                            std::initializer_list<engine::Vec2> spots) {
  auto* plastic = kit::MakeSprite(name, sprite, {0, 0, 0}, "PlasticBag", 20, bag);
  int i = 0;
  for (engine::Vec2 p : spots) {
    // Each spot's z is 0.01 lower than the one before it (0, -0.01, -0.02 for three fruits), so
    // overlapping fruits never share a depth.
    Spot(("Spot " + std::to_string(i)).c_str(), {p.x, p.y, -0.01f * static_cast<float>(i)}, plastic->transform());
    ++i;
  }
  return plastic->transform();
}

// Everything here sits on the "PlasticBag" layer and is stacked by order: the loose picture at 10,
// the plastic at 20, the tag spot at 25. A new part needs an order that fits between these.
engine::GameObject* MakeBagTemplate() {
  engine::GameObject* root = engine::GameObject::Create("FruitBag");
  auto* bag = root->AddComponent<FruitBag>();
  bag->Fruit1Placeholder = BagGroup(root->transform(), "Fruit1", "fruit_bag_1", {{-0.08f, -0.12f}});
  bag->Fruit2Placeholder = BagGroup(root->transform(), "Fruit2", "fruit_bag_2", {{-0.26f, -0.1f}, {0.22f, -0.06f}});
  bag->Fruit3Placeholder =
      BagGroup(root->transform(), "Fruit3", "fruit_bag_3", {{-0.3f, -0.22f}, {0.28f, -0.2f}, {-0.02f, 0.16f}});
  auto* spot = kit::MakeSprite("TagSpot", "fruit_tag_spot", {0.3f, -0.42f, 0}, "PlasticBag", 25, root->transform());
  spot->gameObject()->SetActive(false);
  bag->tagPlaceholder = spot->transform();
  engine::GameObject* picture = MakeColourPicture("FruitPicture", root->transform(), "PlasticBag", 10);
  picture->SetActive(false);
  bag->Fruit = picture;
  auto* hit = root->AddComponent<engine::BoxCollider2D>();
  hit->SetSize({1.4f, 1.6f});
  // The hit area starts disabled and the root inactive. A copy has to be activated to show at all,
  // and its collider enabled separately before it can be pressed.
  hit->SetEnabled(false);
  root->SetActive(false);
  return root;
}

// The paper's order of 30 and the picture's 34 put a tag above the bag's plastic (20) and tag spot
// (25), so it stays visible when stuck on a bag.
engine::GameObject* MakeTagTemplate() {
  auto* paper = kit::MakeSprite("PrintTag", "fruit_price_tag", {0, 0, 0}, "PlasticBag", 30);
  engine::GameObject* root = paper->gameObject();
  // While this setting holds, the paper is drawn only where a sprite mask covers it. The picture
  // needs the same setting, or it would show before its paper leaves the printer.
  paper->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  engine::GameObject* picture = MakeColourPicture("Picture", root->transform(), "PlasticBag", 34);
  picture->transform()->SetLocalPosition({0, 0.06f, 0});
  picture->GetComponent<ColorObject>()->LayerNoColor->GetComponent<engine::SpriteRenderer>()->SetMaskInteraction(
      engine::SpriteMaskInteraction::VisibleInsideMask);
  auto* tag = root->AddComponent<FruitTag>();
  tag->picture = picture->GetComponent<ColorObject>();
  root->AddComponent<engine::BoxCollider2D>()->SetSize({0.7f, 0.8f});
  root->SetActive(false);
  return root;
}

engine::GameObject* MakeButton(int index, engine::Vec3 at) {
  auto* base = kit::MakeSprite("FruitButton " + std::to_string(index), "scale_button", at, "Stands", 5);
  engine::GameObject* picture = MakeColourPicture("Picture", base->transform(), "Stands", 10);
  picture->transform()->SetLocalPosition({0, 0.04f, 0});
  auto* button = base->gameObject()->AddComponent<FruitButton>();
  button->picture = picture->GetComponent<ColorObject>();
  // Button centres are 1.15 apart across and 1.1 down, so circles of radius 0.5 leave gaps of 0.15
  // and 0.1 and a press hits one button at most. A larger radius or tighter grid can make them
  // overlap.
  base->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  return base->gameObject();
}

}  // namespace

// The controller's references are filled in after the component is added, so nothing that runs
// during AddComponent can count on them.
void BuildFruitsWeightScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("FruitsWeightController")->AddComponent<FruitsWeightController>();
  controller->colorLista = engine::Color::FromBytes(255, 241, 196);
  kit::MakeSprite("Background", "weigh_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("Scale", "scale_body", kScale, "Stands", 0);
  kit::MakeSprite("Printer", "scale_printer", kPrinter, "Stands", 0);
  // Through this opening the tag shows as it comes out of the printer.
  engine::GameObject* opening = engine::GameObject::Create("PrinterOpening");
  opening->transform()->SetPosition({kTagEnd.x, kTagEnd.y - 0.2f, 0});
  opening->AddComponent<engine::SpriteMask>()->SetSprite(engine::Sprites::Find("scale_printer_opening"));

  for (int i = 0; i < 6; ++i) {
    // Two rows of three: `i % 3` is the column and the integer division `i / 3` the row, taken
    // before the cast. Button 4 is column 1, row 1, at x 3.3 + 1.15 = 4.45 and y -1.75 - 1.1 =
    // -2.85.
    const engine::Vec3 at{3.3f + 1.15f * static_cast<float>(i % 3), -1.75f - 1.1f * static_cast<float>(i / 3), 0};
    controller->weightButtons.emplace_back(MakeButton(i, at));
  }

  auto* basketBack = kit::MakeSprite("Basket", "fruit_basket_back", kWeighBasket, "Stands", 5);
  // The front is a child at local zero, so it follows the back, but it has its own sorting layer
  // so that a bag can be drawn between the two.
  kit::MakeSprite("Front", "fruit_basket_front", {0, 0, 0}, "FrontBasket", 5, basketBack->transform());
  controller->basketPosition = basketBack->transform();
  // A free world-space spot rather than a child of the basket, so moving or scaling the basket
  // does not carry it along.
  controller->basketPlaceholder = Spot("BasketPlaceholder", {kWeighBasket.x, kWeighBasket.y + 0.45f, 0});

  controller->bagStartPosition = Spot("BagStart", kBagStart);
  controller->bagEndPosition = Spot("BagEnd", kBagEnd);
  controller->printTagStartPosition = Spot("TagStart", kTagStart);
  controller->printTagEndPosition = Spot("TagEnd", kTagEnd);
  controller->printTagRestPosition = Spot("TagRest", kTagRest);
  // Both templates are inactive objects that belong to the scene like the rest.
  controller->fruitBag = MakeBagTemplate();
  controller->GO_PrintTag = MakeTagTemplate();
}

}  // namespace Supermarket_Game
