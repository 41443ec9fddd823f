// The product aisle: a long, bright row of shelves the camera rolls along,
// the character pushing the cart low on the left, the list of four products
// and the progress bar with its speed button on top, and the end pop-up.
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/products/Cart.hpp"
#include "game/products/EndPopUp.hpp"
#include "game/products/Product.hpp"
#include "game/products/ProductItemList.hpp"
#include "game/products/ProductsController.hpp"
#include "game/products/ProductsLayout.hpp"
#include "game/products/Progress.hpp"
#include "game/products/ShelfSlot.hpp"
#include "game/supermarket/WalkerRig.hpp"

namespace Supermarket_Game {
namespace {

using namespace aisle_layout;

const engine::Color kInk = engine::Color::FromBytes(59, 42, 74);
// Side of a square list card in canvas units; the picture, its layer and the tick are fractions of
// it: 83.2, 81.12 and 52.
constexpr float kLineSize = 104;

engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vec3 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

// Tiles are placed while their x is below toX, so the last one is not cut to fit. For LevelLength
// 20, BuildAisle passes -10.5 to 31.5 in steps of 12.8, giving tiles at -10.5, 2.3, 15.1 and 27.9.
void Tile(const char* sprite, float fromX, float toX, float y, const char* layer, int order, float width) {
  int i = 0;
  for (float x = fromX; x < toX; x += width, ++i)
    kit::MakeSprite(std::string(sprite) + " " + std::to_string(i), sprite, {x, y, 0}, layer, order);
}

// One product: its picture's layers, tinted by its record, and a round hit
// area; copied onto every shelf position.
engine::GameObject* BuildProductTemplate() {
  engine::GameObject* product = engine::GameObject::Create("Product");
  auto* layer = kit::MakeSprite("LayerNoColor", "", {0, 0, 0}, "ContainerContent", 10, product->transform());
  auto* colour = product->AddComponent<ColorObject>();
  colour->LayerNoColor = layer->gameObject();
  auto* hit = product->AddComponent<engine::CircleCollider2D>();
  // A starting circle whose lowest point touches the product's origin, 0.42 up with radius 0.42;
  // Product::FitHitArea replaces both values once there is a sprite to measure.
  hit->SetRadius(0.42f);
  hit->SetOffset({0, 0.42f});
  product->AddComponent<Product>();
  product->SetActive(false);
  return product;
}

// A stretch of shelving with three boards; each board is a spot with a group
// of positions for small products (two high) and one for the others.
engine::GameObject* BuildShelfSlotTemplate(engine::GameObject* product) {
  engine::GameObject* slot = engine::GameObject::Create("ShelfSlot");
  kit::MakeSprite("Back", "aisle_shelf_back", {0, 0, 0}, "Stands", 0, slot->transform());
  kit::MakeSprite("Boards", "aisle_shelf_boards", {0, 0, 0}, "Items", 0, slot->transform());
  auto* shelf = slot->AddComponent<ShelfSlot>();
  shelf->GO_product = product;
  // Half a cell, 0.575, centres the spots when the slot's origin is its left foot, the corner the
  // grid places it by.
  const float middle = kCellWidth * 0.5f;
  for (int b = 0; b < 3; ++b) {
    engine::GameObject* spot = Child(("Spot " + std::to_string(b)).c_str(), slot->transform(), {middle, kBoards[b], 0});
    engine::GameObject* small = Child("Small", spot->transform(), {0, 0, 0});
    Child("Position 0", small->transform(), {0, 0, 0});
    // On the lowest board this puts the upper small product's foot at 0.25 + 0.55 = 0.8, below the
    // next board at 1.55.
    Child("Position 1", small->transform(), {0, kStackStep, 0});
    engine::GameObject* other = Child("Other", spot->transform(), {0, 0, 0});
    Child("Position 0", other->transform(), {0, 0, 0});
    shelf->Placehorlders.emplace_back(spot);
  }
  // The template stays inactive so it is neither seen nor started; AddShelfSlot switches each copy
  // on after placing and naming it.
  slot->SetActive(false);
  return slot;
}

engine::ui::Grid* BuildShelves() {
  engine::GameObject* go = engine::GameObject::Create("ShelfGrid");
  go->transform()->SetPosition({kGridX, kGridY, 0});
  auto* grid = go->AddComponent<engine::ui::Grid>();
  // Cell and gap together make a step of 1.2, so slot 0 starts at x -1.5 and slot 19 at 21.3.
  // BuildAisle works out the same step from the constants, so a size set here in another way would
  // shift the shelves away from the end piece.
  grid->cellSize = {kCellWidth, kShelfHeight, 0};
  grid->cellGap = {kCellGap, 0, 0};
  return grid;
}

void BuildAisle(float length) {
  // The wall and floor run 9 units past both ends of the shelving, to leave background beyond the
  // first and last slot.
  const float left = kGridX - 9.0f;
  const float right = kGridX + length * (kCellWidth + kCellGap) + 9.0f;
  Tile("aisle_wall", left, right, -3.66f, "Background", 0, 12.8f);
  Tile("aisle_floor", left, right, -3.66f, "Background", 1, 12.8f);
  kit::MakeSprite("AisleStart", "aisle_start", {kGridX - 2.6f, kGridY, 0}, "Stands", 2);
  kit::MakeSprite("AisleEnd", "aisle_end", {kGridX + length * (kCellWidth + kCellGap) + 2.2f, kGridY, 0}, "Stands", 2);
}

// The character pushing the cart, riding with the camera.
void BuildWalker(engine::Transform* rig, ProductsController* controller) {
  // The rig is the camera's own transform, so StartTravel moves the walker and cart along without
  // any code of their own.
  engine::GameObject* walker = Child("Walker", rig, {kWalkerX, kWalkerY, 10});
  walker->transform()->SetLocalScale({kWalkerScale, kWalkerScale, 1});
  // The supermarket's walker rig: without it the skeleton has no clips.
  auto* skeleton = walker->AddComponent<engine::SkeletonAnimation>(WalkerRig());
  skeleton->SetSortingLayerName("BackBasket");
  skeleton->SetDefaultAnimation("carro_walk");
  controller->characterSkin = skeleton;

  // Offsets under the walker are halved by its 0.5 scale: 2.55 becomes 1.275 to the right, which
  // puts the cart 3.625 left of the camera's centre.
  engine::GameObject* holder = Child("CartRight", walker->transform(), {kCartOffset, kCartY, 0});
  engine::GameObject* body = Child("Cart", holder->transform(), {0, 0, 0});
  // Back and front lie on separate sorting layers, so something sorted between the two shows
  // inside the cart.
  kit::MakeSprite("CartBack", "cart", {0, 0, 0}, "BackBasket", 20, body->transform());
  kit::MakeSprite("CartFront", "cart_front", {0, 0, 0}, "FrontBasket", 20, body->transform());
  auto* c = body->AddComponent<cart>();
  c->Entry = Child("Entry", body->transform(), {0.3f, 2.1f, 0})->transform();
  const engine::Vec3 spots[] = {{-0.2f, 0.9f, 0}, {0.8f, 0.95f, 0}, {0.3f, 1.05f, 0}, {-0.5f, 1.1f, 0}, {1.1f, 1.1f, 0}, {0.5f, 0.85f, 0}};
  int i = 0;
  for (const auto& at : spots) c->placeholders.emplace_back(Child(("Place " + std::to_string(i++)).c_str(), body->transform(), at)->transform());
}

// A list line: the product's picture on a card, and a tick. The picture
// stays hidden until the line is given a product.
engine::GameObject* BuildListLineTemplate(engine::Transform* parent) {
  auto* card = kit::MakeImage(parent, "ProductListItem", "aisle_list_card", kit::kCenter, {0, 0}, {kLineSize, kLineSize});
  engine::GameObject* line = card->gameObject();
  auto* item = line->AddComponent<ProductItemList>();
  engine::GameObject* holder = engine::ui::CreateElement("Picture", line->transform());
  holder->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({kLineSize * 0.8f, kLineSize * 0.8f});
  auto* layer = kit::MakeImage(holder->transform(), "LayerNoColor", "", kit::kCenter, {0, 0}, {kLineSize * 0.78f, kLineSize * 0.78f});
  layer->gameObject()->SetActive(false);
  auto* colour = holder->AddComponent<ColorObject>();
  colour->LayerNoColor = layer->gameObject();
  item->ColorObject = colour;
  auto* tick = kit::MakeImage(line->transform(), "check", "list_done_tick", kit::kBottomRight, {8, -8}, {kLineSize * 0.5f, kLineSize * 0.5f});
  // Hidden from the start because SetChecked plays its pop only when the tick was not showing.
  tick->gameObject()->SetActive(false);
  item->check = tick->gameObject();
  // Shared as a template by the list panel and the pop-up; ListProducts switches on each copy it
  // makes.
  line->SetActive(false);
  return line;
}

void Row(engine::GameObject* go, float spacing) {
  auto* row = go->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(spacing);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // Without forced expansion the cards keep their size and stand together in the middle. Four
  // cards of 104 take 446 with gaps of 10 in the 520-wide list panel, and 458 with gaps of 14 in
  // the pop-up's 480.
  row->SetChildForceExpand(false, false);
}

void BuildProgress(engine::Transform* canvas) {
  auto* panel = kit::MakeImage(canvas, "Progress", "aisle_progress_panel", kit::kTopRight, {-16, -14}, {560, 112});
  panel->SetPreserveAspect(false);
  auto* progress = panel->gameObject()->AddComponent<Progress>();
  auto* track = kit::MakeImage(panel->transform(), "ProgressBar", "aisle_progress_track", kit::kCenter, {-52, -4}, {380, 44});
  track->SetPreserveAspect(false);
  track->SetRaycastTarget(false);
  auto* slider = track->gameObject()->AddComponent<engine::ui::Slider>();
  // The bar only displays progress: it is not interactable and its images let presses through, so
  // a child cannot drag it.
  slider->SetInteractable(false);
  engine::GameObject* area = engine::ui::CreateElement("FillArea", track->transform());
  auto* areaRect = area->GetComponent<engine::ui::RectTransform>();
  areaRect->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is taken off the parent's size, so the fill area is 380
  // - 16 = 364 wide and 44 - 14 = 30 high.
  areaRect->SetSizeDelta({-16, -14});
  engine::GameObject* fill = engine::ui::CreateElement("Fill", area->transform());
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  fillImage->SetSprite(engine::Sprites::Find("aisle_progress_fill"));
  fillImage->SetRaycastTarget(false);
  fill->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
  slider->SetFillRect(fill->GetComponent<engine::ui::RectTransform>());
  engine::GameObject* handleArea = engine::ui::CreateElement("HandleArea", track->transform());
  auto* handleAreaRect = handleArea->GetComponent<engine::ui::RectTransform>();
  handleAreaRect->SetAnchors({0, 0}, {1, 1});
  // Thirty narrower than the track, so the handle's centre travels 350 and stops 15 short of each
  // end.
  handleAreaRect->SetSizeDelta({-30, 0});
  auto* handle = kit::MakeImage(handleArea->transform(), "Handle", "aisle_progress_cart", kit::kCenter, {0, 16}, {64, 64});
  handle->SetRaycastTarget(false);
  slider->SetHandleRect(handle->rectTransform());
  slider->SetValueWithoutNotify(0);
  progress->progressBar = slider;
  kit::MakeImage(panel->transform(), "Finish", "aisle_progress_flag", kit::kCenter, {158, 14}, {54, 54})->SetRaycastTarget(false);

  // The bot finds this button by its object name, as it does TryAgain and Help, so renaming them
  // stops it from pressing them.
  auto* speed = kit::MakeButton(panel->transform(), "Speed", "aisle_speed_button", engine::Vec2{1, 0.5f}, {-14, 0}, {96, 96});
  speed->onClick.Add<&Progress::SpeedUp>(progress);
  // The pace on a little card in the button's corner.
  auto* badge = kit::MakeImage(speed->transform(), "SpeedBadge", "aisle_list_card", kit::kBottomRight, {10, -10}, {46, 46});
  // The badge overlaps the button's corner and must not catch the presses meant for it.
  badge->SetRaycastTarget(false);
  progress->speedLabel = kit::MakeText(badge->transform(), "SpeedLabel", "1", kit::kCenter, {0, 1}, {46, 46}, 32, kInk);
}

void BuildEndPopUp(engine::Transform* canvas, ProductsController* controller, engine::GameObject* lineTemplate) {
  // Everything in the pop-up hangs under this half-transparent backdrop, so one SetActive on it
  // shows or hides the lot.
  auto* backdrop = kit::MakeImage(canvas, "EndPopUp", "", kit::kCenter, {0, 0}, {2000, 1400});
  backdrop->SetColor({0.16f, 0.1f, 0.25f, 0.5f});
  engine::Transform* root = backdrop->transform();
  auto* pop = backdrop->gameObject()->AddComponent<EndPopUp>();
  kit::MakeImage(root, "Panel", "aisle_popup_panel", kit::kCenter, {0, 0}, {860, 540});
  struct Picture {
    const char* name;
    const char* sprite;
    engine::Ref<engine::GameObject> EndPopUp::*slot;
  };
  // The pairing is by table row, not by name: the Rudo picture goes into lylaImage.
  const Picture pictures[] = {{"Dizaz", "character_button_dizaz", &EndPopUp::dizazImage},
                              {"Rudo", "character_button_rudo", &EndPopUp::lylaImage},
                              {"Vire", "character_button_vire", &EndPopUp::vireImage},
                              {"Zivi", "character_button_zivi", &EndPopUp::ziviImage}};
  for (const auto& p : pictures) {
    auto* face = kit::MakeImage(root, p.name, p.sprite, kit::kCenter, {-285, 60}, {230, 230});
    engine::Tween::Rotate(face->transform(), 5.0f, 0.9f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    pop->*p.slot = face->gameObject();
  }
  engine::GameObject* list = engine::ui::CreateElement("List", root);
  auto* listRect = list->GetComponent<engine::ui::RectTransform>();
  listRect->SetAnchoredPosition({120, 70});
  listRect->SetSizeDelta({480, 130});
  Row(list, 14);
  pop->itemList = list->transform();
  pop->Go_productItemList = lineTemplate;

  auto* again = kit::MakeButton(root, "TryAgain", "aisle_button_again", kit::kCenter, {-110, -160}, {150, 150});
  again->onClick.Add<&ProductsController::TryAgain>(controller);
  auto* help = kit::MakeButton(root, "Help", "aisle_button_help", kit::kCenter, {110, -160}, {150, 150});
  help->onClick.Add<&ProductsController::Help>(controller);
  engine::Tween::Scale(help->transform(), 1.08f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  // Hidden once it is wired, so EndPopUp's Start waits until EndOfAisle first shows it, when the
  // products still missing are settled.
  backdrop->gameObject()->SetActive(false);
  controller->EndPopUp = backdrop->gameObject();
}

}  // namespace

// Order matters here: the slot template needs the product template, the walker needs the camera,
// and the pop-up needs the line template. The controller comes first because the builders store
// what they make in it, and its Start relies on those references.
void BuildProductsScene(engine::Scene&) {
  auto* controller = engine::GameObject::Create("ProductsController")->AddComponent<ProductsController>();
  controller->colorLista = engine::Color::FromBytes(200, 230, 201);
  engine::Camera* camera = kit::MakeCamera(kit::kSky);
  controller->camera = camera->transform();

  // The scenery is laid out from LevelLength now, while Start later counts slots and sets the
  // travel from the same field; changing it in between would leave the end piece in the wrong
  // place.
  BuildAisle(controller->LevelLength);
  engine::GameObject* product = BuildProductTemplate();
  controller->GO_ShelfSlot = BuildShelfSlotTemplate(product);
  controller->_shelfGrid = BuildShelves();
  BuildWalker(camera->transform(), controller);

  engine::Transform* canvas = kit::MakeCanvas();
  engine::GameObject* lineTemplate = BuildListLineTemplate(canvas);
  controller->GO_productListItem = lineTemplate;
  auto* panel = kit::MakeImage(canvas, "ProductListPanel", "aisle_list_panel", kit::kTopLeft, {16, -10}, {520, 136});
  panel->SetPreserveAspect(false);
  panel->gameObject()->AddComponent<ColorableBackground>();
  Row(panel->gameObject(), 10);
  controller->TR_fruitListPanel = panel->transform();
  BuildProgress(canvas);
  BuildEndPopUp(canvas, controller, lineTemplate);
}

}  // namespace Supermarket_Game
