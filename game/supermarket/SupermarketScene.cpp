// The supermarket hub: a long, bright shop floor with six stands, the
// character pushing the cart, the shopping list on top and the welcome
// pop-up on a first visit.
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "game/supermarket/WalkerRig.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/supermarket/Bubble.hpp"
#include "game/supermarket/MarketScroll.hpp"
#include "game/supermarket/PopWelcome.hpp"
#include "game/supermarket/ShoppingListItem.hpp"
#include "game/supermarket/Stand.hpp"
#include "game/supermarket/SupermarketController.hpp"
#include "game/supermarket/SupermarketLayout.hpp"
#include "game/supermarket/WalkSpeedController.hpp"

namespace Supermarket_Game {
namespace {

using namespace market_layout;

// Steps from fromX while x is below toX, so the last tile may reach past toX. From -10 to 25 with
// a width of 12.8 it places three, at -10, 2.8 and 15.6. The width must be above zero for the loop
// to end.
void Tile(const char* sprite, float fromX, float toX, float y, const char* layer, int order, float tileWidth) {
  int i = 0;
  for (float x = fromX; x < toX; x += tileWidth, ++i)
    kit::MakeSprite(std::string(sprite) + " " + std::to_string(i), sprite, {x, y, 0}, layer, order);
}

// A supermarket list line: the entry's picture on a round card, and a tick.
engine::GameObject* BuildListLineTemplate(engine::Transform* parent) {
  auto* card = kit::MakeImage(parent, "ListShoppingItem", "list_line", kit::kCenter, {0, 0}, {kLineSize, kLineSize});
  engine::GameObject* line = card->gameObject();
  auto* item = line->AddComponent<ShoppingListItem>();
  auto* picture = kit::MakeImage(line->transform(), "Picture", "", kit::kCenter, {0, 4}, {kLineSize * 0.8f, kLineSize * 0.8f});
  engine::GameObject* holder = picture->gameObject();
  // Only the image component is switched off; its object stays active to carry the ColorObject and
  // the layer below it.
  picture->SetEnabled(false);
  auto* layer = kit::MakeImage(holder->transform(), "LayerNoColor", "", kit::kCenter, {0, 0},
                               {kLineSize * 0.8f, kLineSize * 0.8f});
  auto* colour = holder->AddComponent<ColorObject>();
  colour->LayerNoColor = layer->gameObject();
  item->ColorObject = colour;
  auto* tick = kit::MakeImage(line->transform(), "check", "list_done_tick", kit::kBottomRight, {6, -6},
                              {kLineSize * 0.5f, kLineSize * 0.5f});
  tick->gameObject()->SetActive(false);
  item->check = tick->gameObject();
  // The template itself stays hidden. ShowListLines activates each copy it makes, so a new user of
  // the template has to do the same.
  line->SetActive(false);
  return line;
}

engine::ui::HorizontalLayoutGroup* Row(engine::GameObject* go, float spacing) {
  auto* row = go->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(spacing);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // Without forced expansion the entries keep their own size and gather in the middle, parted only
  // by the spacing.
  row->SetChildForceExpand(false, false);
  return row;
}

Stand* MakeStand(Stands which, const char* name, const char* sprite, float x) {
  auto* art = kit::MakeSprite(name, sprite, {x, kStandY, 0}, "Stands", 0);
  auto* hit = art->gameObject()->AddComponent<engine::BoxCollider2D>();
  // Together with the offset the box reaches from 0.05 to 4.35 above the stand's origin. Stands
  // are at least 4.5 apart, so a width of 3.8 leaves a gap of 0.7 between neighbours and a press
  // hits one stand only.
  hit->SetSize({3.8f, 4.3f});
  hit->SetOffset({0, 2.2f});
  auto* stand = art->gameObject()->AddComponent<Stand>();
  stand->stand = which;
  // Where bought items leave from on the way back: the stand's counter.
  engine::GameObject* counter = engine::GameObject::Create("Counter", art->transform());
  // With kStandY at -2.35 this puts the counter at world height -0.45. BuildSupermarketScene looks
  // the child up by the name "Counter", so both strings must stay the same.
  counter->transform()->SetLocalPosition({0, 1.9f, 0});
  return stand;
}

// Dresses the cake stand for its ad states and hands the pieces to Stand as rewardedLoaded,
// rewardedNotLoaded and adTag. All are children of the stand, whose own art has order 0: the glow
// at -5 lies behind it, the shade at 5 covers it and the badge at 10 comes on top.
void BuildCakeAdLook(Stand* cakes) {
  engine::Transform* t = cakes->transform();
  cakes->isCake = true;
  cakes->needRewarded = true;
  auto* glow = kit::MakeSprite("RewardGlow", "reward_glow", {0, 2.2f, 0}, "Stands", -5, t);
  glow->transform()->SetLocalScale({1.1f, 1.1f, 1});
  // A full turn per loop at linear speed ends where the next begins, so the endless rotation shows
  // no seam or change of pace.
  engine::Tween::Rotate(glow->transform(), 360.0f, 12.0f).SetLoops(-1, engine::LoopType::Incremental).SetEase(engine::Ease::Linear);
  cakes->rewardedLoaded.emplace_back(glow->gameObject());
  // Not ready: the shop rests under a soft shade until an ad can play.
  auto* shade = kit::MakeSprite("Resting", "stand_cakes", {0, 0, 0}, "Stands", 5, t);
  // The shade uses the stand's own art, so the tint follows its outline instead of darkening a box
  // around it.
  shade->SetColor({0.35f, 0.33f, 0.45f, 0.45f});
  cakes->rewardedNotLoaded = shade->gameObject();
  auto* badge = kit::MakeSprite("AdTag", "ad_badge", {1.45f, 4.1f, 0}, "Stands", 10, t);
  engine::Tween::Scale(badge->transform(), 1.12f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  badge->gameObject()->SetActive(false);
  cakes->adTag = badge->gameObject();
}

// The root keeps its scale and carries Bubble and Animator, while the clips scale only the child.
// Their track path "bubble" has to match that child's name.
engine::GameObject* BuildBubble(engine::Transform* rig) {
  engine::GameObject* root = engine::GameObject::Create("Bubble", rig);
  // The depth of 10 cancels the rig's -10, which puts the bubble on the shop's own plane at zero.
  root->transform()->SetLocalPosition({kWalkerX + 0.2f, kBubbleY, 10});
  auto* balloon = kit::MakeSprite("bubble", "bubble", {0, 0, 0}, "Items", 40, root->transform());
  // Zero size keeps the balloon out of sight until the first trigger plays Show.
  balloon->transform()->SetLocalScale({0, 0, 1});
  auto* bubble = root->AddComponent<Bubble>();
  bubble->bubble = balloon->gameObject();
  auto icon = [&](const char* name, const char* sprite) {
    return kit::MakeSprite(name, sprite, {0, 0, 0}, "Items", 41, balloon->transform())->gameObject();
  };
  // The icons share one spot at order 41, between the balloon at 40 and the cross at 42. Cakes and
  // checkout get no icon.
  bubble->fruitIcon = icon("fruitIcon", "bubble_icon_fruits");
  bubble->toysIcon = icon("toysIcon", "bubble_icon_toys");
  bubble->bakeryIcon = icon("bakeryIcon", "bubble_icon_bakery");
  bubble->productsIcon = icon("productsIcon", "bubble_icon_products");
  kit::MakeSprite("cross", "bubble_cross", {0, 0, 0}, "Items", 42, balloon->transform());

  // Pops up past its resting size to 0.85 at 0.25 s, settles at 0.75 by 0.35 s, holds until 1.9 s
  // and is gone at 2.15 s.
  auto show = std::make_shared<engine::AnimationClip>("Show");
  show->AddTrack("bubble", engine::AnimProperty::Scale)
      .Key(0, engine::Vec3{0, 0, 1})
      .Key(0.25f, engine::Vec3{0.85f, 0.85f, 1}, engine::Ease::OutBack)
      .Key(0.35f, engine::Vec3{0.75f, 0.75f, 1})
      .Key(1.9f, engine::Vec3{0.75f, 0.75f, 1})
      .Key(2.15f, engine::Vec3{0, 0, 1}, engine::Ease::InBack);
  auto hidden = std::make_shared<engine::AnimationClip>("Hidden");
  // Hidden holds the same zero scale that Show starts and ends with, so changing between the two
  // states causes no jump.
  hidden->AddTrack("bubble", engine::AnimProperty::Scale).Key(0, engine::Vec3{0, 0, 1});
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState(show, "Hidden");
  animator->AddState(hidden);
  animator->BindTrigger(Bubble::kTrigger, "Show");
  animator->SetDefaultState("Hidden");
  bubble->animator = animator;
  return root;
}

void BuildWalker(engine::Transform* rig, SupermarketController* controller) {
  engine::GameObject* walker = engine::GameObject::Create("Walker", rig);
  // Hanging on the camera's rig keeps the character at one place on the screen while the shop
  // scrolls past behind it.
  walker->transform()->SetLocalPosition({kWalkerX, kWalkerY, 10});
  walker->transform()->SetLocalScale({kWalkerScale, kWalkerScale, 1});
  auto* skeleton = walker->AddComponent<engine::SkeletonAnimation>(WalkerRig());
  skeleton->SetSortingLayerName("Character");
  skeleton->SetDefaultAnimation("carro_stop");
  auto* walk = walker->AddComponent<WalkSpeedController>();
  walk->skeletonAnimation = skeleton;

  // Two mirrored holders, one on each side of the character; WalkSpeedController::Face moves the
  // cart between them on a turn. Offsets are in the walker's local units, so 2.55 at a scale of
  // 0.62 comes to about 1.58 world units.
  engine::GameObject* right = engine::GameObject::Create("CartRight", walker->transform());
  right->transform()->SetLocalPosition({kCartOffset, kCartY, 0});
  engine::GameObject* left = engine::GameObject::Create("CartLeft", walker->transform());
  left->transform()->SetLocalPosition({-kCartOffset, kCartY, 0});
  engine::GameObject* cart = engine::GameObject::Create("Cart", right->transform());
  // The cart is split into a back and a front on different sorting layers, which lets the
  // purchases, on a layer of their own, be drawn between the two.
  kit::MakeSprite("CartBack", "cart", {0, 0, 0}, "Character", 20, cart->transform());
  engine::GameObject* content = engine::GameObject::Create("CartContent", cart->transform());
  // Just above the middle of the basket's top rim: purchases stand up out of it.
  content->transform()->SetLocalPosition({0.3f, 2.35f, 0});
  kit::MakeSprite("CartFront", "cart_front", {0, 0, 0}, "Items", 20, cart->transform());
  walk->cart = cart->transform();
  walk->cartRightPlaceholder = right->transform();
  walk->cartLeftPlaceholder = left->transform();
  // The content inherits the walker's scale of 0.62, and CartSlot makes up for it: the pitch of
  // 0.45 by 0.3 becomes about 0.73 by 0.48 in local units.
  controller->cartPlaceholder = content->transform();
}

// Everything in the pop-up hangs below the dimming backdrop, which also carries PopWelcome, so the
// whole pop-up can be handled as one object.
void BuildWelcome(engine::Transform* canvas, engine::GameObject* lineTemplate) {
  auto* backdrop = kit::MakeImage(canvas, "Welcome", "", kit::kCenter, {0, 0}, {2000, 1400});
  backdrop->SetColor({0.16f, 0.1f, 0.25f, 0.45f});
  engine::Transform* root = backdrop->transform();
  auto* pop = backdrop->gameObject()->AddComponent<PopWelcome>();
  kit::MakeImage(root, "Panel", "welcome_panel", kit::kCenter, {0, 0}, {820, 510});
  auto* face = kit::MakeImage(root, "Character", "character_button_dizaz", kit::kCenter, {-250, 10}, {250, 250});
  engine::Tween::Rotate(face->transform(), 5.0f, 0.9f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
  pop->charImage = face;
  pop->dizazSprite = engine::Sprites::Find("character_button_dizaz");
  pop->rudoSprite = engine::Sprites::Find("character_button_rudo");
  pop->vireSprite = engine::Sprites::Find("character_button_vire");
  pop->ziviSprite = engine::Sprites::Find("character_button_zivi");
  engine::GameObject* list = kit::MakeImage(root, "List", "", kit::kCenter, {132, -42}, {440, 150})->gameObject();
  // The image helper is used here for its placed rectangle; the picture is switched off while the
  // object goes on laying out its children.
  list->GetComponent<engine::ui::Image>()->SetEnabled(false);
  Row(list, 18);
  pop->list = list->transform();
  // The same template serves the panel at the top, so a change to the line's look shows in both
  // places.
  pop->GO_ShoppingListItem = lineTemplate;
  auto* close = kit::MakeButton(root, "WelcomeClose", "welcome_close", kit::kCenter, {360, 210}, {110, 110});
  close->onClick.Add<&PopWelcome::Close>(pop);
  engine::Tween::Scale(close->transform(), 1.1f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

}  // namespace

// The order of building matters: the rig exists before the scroll area, walker and bubble that
// hang on it, and the line template before the pop-up that takes it.
void BuildSupermarketScene(engine::Scene&) {
  // First of the scene's components, so the list is drawn before the
  // welcome pop-up shows it.
  auto* controller = engine::GameObject::Create("SupermarketController")->AddComponent<SupermarketController>();
  controller->colorLista = engine::Color::FromBytes(255, 249, 196);
  engine::Camera* camera = kit::MakeCamera(kit::kSky);
  engine::Transform* rig = camera->transform();
  // A visit opens at the left end of the shop; when purchases come back, FlyNewItemsToCart moves
  // the camera to their stand.
  rig->SetPosition({MarketScroll::kLeftLimit, 0, -10});
  controller->cameraPlayer = rig;

  Tile("market_wall", kWorldLeft, kWorldRight, -3.66f, "Background", 0, 12.8f);
  // Same span and height as the wall but one order higher, so the floor is drawn over it.
  Tile("market_floor", kWorldLeft, kWorldRight, -3.66f, "Background", 1, 12.8f);
  auto* sign = kit::MakeSprite("Sign", "logo_supermarket", {kWorldLeft + 3.2f, 0.7f, 0}, "Background", 2);
  sign->transform()->SetLocalScale({0.42f, 0.42f, 1});

  struct StandArt {
    Stands stand;
    const char* name;
    const char* sprite;
  };
  const StandArt stands[] = {
      {Stands::fruits, "Stand fruits", "stand_fruits"},   {Stands::toys, "Stand toys", "stand_toys"},
      {Stands::bakery, "Stand bakery", "stand_bakery"},   {Stands::cakes, "Stand cakes", "stand_cakes"},
      {Stands::products, "Stand products", "stand_products"}, {Stands::checkout, "Stand checkout", "stand_checkout"},
  };
  // Runs parallel to stands and kStandX: one index means the same stand in all three, so a
  // reordering or a new stand has to touch each of them and the loop's bound. The checkout has no
  // anchor in the controller, hence the null.
  engine::Ref<engine::Transform>* anchors[] = {&controller->fruitStand, &controller->toyStand, &controller->bakeryStand,
                                               &controller->cakesStand, &controller->productsStand, nullptr};
  for (int i = 0; i < 6; ++i) {
    Stand* stand = MakeStand(stands[i].stand, stands[i].name, stands[i].sprite, kStandX[i]);
    if (anchors[i]) *anchors[i] = stand->transform()->Find("Counter");
    if (stands[i].stand == Stands::cakes) BuildCakeAdLook(stand);
  }

  engine::GameObject* area = engine::GameObject::Create("ScrollArea", rig);
  area->transform()->SetLocalPosition({0, 0, 10});
  // The area travels with the camera and is far larger than the view, 40 units against 13 across,
  // so a drag is caught wherever the shop has been scrolled to.
  area->AddComponent<engine::BoxCollider2D>()->SetSize({40, 20});
  auto* scroll = area->AddComponent<MarketScroll>();
  scroll->cam_camera = camera;
  // At 17.6 a view 13 units wide ends at 24.1, still short of the shop's right end at 25.
  scroll->clamp = kClamp;

  BuildWalker(rig, controller);
  BuildBubble(rig);

  engine::Transform* canvas = kit::MakeCanvas();
  engine::GameObject* lineTemplate = BuildListLineTemplate(canvas);
  controller->GO_ListShoppingItem = lineTemplate;
  auto* panel = kit::MakeImage(canvas, "ShoppingListPanel", "list_panel", kit::kTop, {0, -6}, {440, 146});
  // Lets the paper stretch to the full 440 by 146 whatever the proportions of its art.
  panel->SetPreserveAspect(false);
  // The list's paper takes the scene's list colour.
  panel->gameObject()->AddComponent<ColorableBackground>();
  Row(panel->gameObject(), 14);
  controller->ShoppingListPanel = panel->transform();
  BuildWelcome(canvas, lineTemplate);
}

}  // namespace Supermarket_Game
