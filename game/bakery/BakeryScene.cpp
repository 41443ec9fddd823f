// The bakery: two belts across the wall, the lower one running the other
// way, and three shape-marked bags on the counter below.
#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "game/bakery/Bread.hpp"
#include "game/bakery/BreadLine.hpp"
#include "game/bakery/BreadPickingController.hpp"
#include "game/bakery/ShoppingBag.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

// World heights of the two belt roots; index 0 is the upper belt, which runs towards +x, and index
// 1 the lower one, which BuildBakeryScene reverses.
constexpr float kBeltYs[] = {1.55f, -0.35f};
constexpr float kBagXs[] = {-4.0f, 0.0f, 4.0f};
constexpr float kBagY = -2.45f;
// Loaves enter and leave beyond the screen's edges (±6.5).
constexpr float kLimitX = 7.6f;
constexpr float kBeltSpeed = 0.55f;

// Makes a node without a sprite. With a parent, the position counts as local to it; without one,
// it is a world position.
engine::Transform* Empty(const char* name, engine::Vec3 at, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  if (parent) {
    go->transform()->SetLocalPosition(at);
  } else {
    go->transform()->SetPosition(at);
  }
  return go->transform();
}

// Wires up a belt but lays nothing out: its loaves are dealt later by the controller, and the
// slots are made in BreadLine::Start.
BreadLine* MakeBelt(int index, float y, bool reverse) {
  engine::Transform* root = Empty(index == 0 ? "BreadLine0" : "BreadLine1", {0, y, 0});
  auto* line = root->gameObject()->AddComponent<BreadLine>();
  line->speed = kBeltSpeed;
  line->reverseDirection = reverse;
  // All three pieces start at x 0 on top of one another; SetLineParams spreads them by the
  // sprite's width once the belt starts.
  for (int i = 0; i < 3; ++i)
    line->lineParts.emplace_back(
        kit::MakeSprite("LinePart" + std::to_string(i), "bakery_belt", {0, 0, 0}, "Stands", 0, root)->transform());
  // The limits hang from the belt's root and their height becomes the height of the slots, so
  // loaves ride 0.55 above the root: at 1.55 + 0.55 = 2.10 on the upper belt and at -0.35 + 0.55 =
  // 0.20 on the lower.
  line->leftBreadLimit = Empty("LeftLimit", {-kLimitX, 0.55f, 0}, root);
  line->rightBreadLimit = Empty("RightLimit", {kLimitX, 0.55f, 0}, root);
  line->container = Empty("Containers", {0, 0, 0}, root);
  return line;
}

engine::GameObject* MakeBreadTemplate() {
  engine::GameObject* loaf = engine::GameObject::Create("Bread");
  loaf->AddComponent<Bread>();
  loaf->AddComponent<engine::CircleCollider2D>()->SetRadius(0.55f);
  auto* layer = kit::MakeSprite("LayerNoColor", "", {0, 0, 0}, "Items", 10, loaf->transform());
  loaf->AddComponent<ColorObject>()->LayerNoColor = layer->gameObject();
  // The template stays inactive, so it is never a loaf in play itself; InstantiateBreads switches
  // on the copies it makes.
  loaf->SetActive(false);
  return loaf;
}

ShoppingBag* MakeBag(int index, float x) {
  auto* art = kit::MakeSprite("ShoppingBag" + std::to_string(index), "bakery_bag_shop", {x, kBagY, 0}, "Stands", 2);
  auto* bag = art->gameObject()->AddComponent<ShoppingBag>();
  // The order must follow the values of Shape::ShapeType, because ShoppingBag::Initialize uses the
  // shape's value as the index into this list.
  for (const char* icon : {"bakery_icon_circle", "bakery_icon_square", "bakery_icon_triangle", "bakery_icon_heart",
                           "bakery_icon_moon"})
    bag->shapeIcons.push_back(engine::Sprites::Find(icon));
  auto* icon = kit::MakeSprite("BagIcon", "", {0, -0.32f, 0}, "Stands", 3, art->transform());
  icon->transform()->SetLocalScale({0.8f, 0.8f, 1});
  bag->bagIcon = icon;
  // Accepted loaves glide to this point, 0.45 above the bag's centre, and not to the centre
  // itself.
  bag->Entry = Empty("Entry", {0, 0.45f, 0}, art->transform());
  return bag;
}

}  // namespace

// SetUpGame needs the template, the belts and the bags, so all three have to be in the
// controller's fields before its Awake runs.
void BuildBakeryScene(engine::Scene&) {
  kit::MakeCamera(engine::Color::FromBytes(252, 231, 200));
  kit::MakeSprite("Background", "bakery_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});

  auto* controller = engine::GameObject::Create("BreadPickingController")->AddComponent<BreadPickingController>();
  controller->colorLista = engine::Color::FromBytes(255, 224, 178);
  controller->BreadTemplate = MakeBreadTemplate();
  controller->lines.emplace_back(MakeBelt(0, kBeltYs[0], false));
  controller->lines.emplace_back(MakeBelt(1, kBeltYs[1], true));
  for (int i = 0; i < 3; ++i) controller->shoppingBags.emplace_back(MakeBag(i, kBagXs[i]));

  // A hidden pattern as well: CheckGameEnd copies it for the checkout and activates the copy.
  auto* checkoutBag = kit::MakeSprite("BakeryBag", "bakery_checkout_bag", {0, 0, 0}, "Items", 10);
  checkoutBag->gameObject()->SetActive(false);
  controller->GO_BreadChekOutBag = checkoutBag->gameObject();
}

}  // namespace Supermarket_Game
