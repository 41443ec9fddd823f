// The checkout: the basket with the cart's items on the left, the belt
// running through the scanner to the right, the cashier behind it and the
// running total above.
#include <tuple>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/CheckoutController.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

constexpr float kBeltY = -1.25f;

engine::Transform* Placeholder(const char* name, engine::Vec3 at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  return go->transform();
}

// Stripes that slide along the belt so it looks as if it runs; they stay
// one stripe short of the belt's end, so the loop's jump back never shows.
void RunningStripes() {
  engine::GameObject* stripes = engine::GameObject::Create("BeltStripes");
  stripes->transform()->SetPosition({-2.5f, kBeltY + 0.22f, 0});
  for (int i = 0; i < 7; ++i)
    kit::MakeSprite("Stripe", "belt_stripes", {static_cast<float>(i), 0, 0}, "Stands", 1, stripes->transform());
  engine::Tween::MoveX(stripes->transform(), 1.0f, 1.25f)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace

void BuildCheckoutScene(engine::Scene&) {
  kit::MakeCamera(kit::kSky);
  auto* controller = engine::GameObject::Create("CheckoutController")->AddComponent<CheckoutController>();
  controller->colorLista = engine::Color::FromBytes(255, 224, 178);

  kit::MakeSprite("Background", "checkout_bg", {0, 0, 0}, "Background")->transform()->SetLocalScale({1.02f, 1.02f, 1});
  kit::MakeSprite("Cashier", "cashier", {3.9f, -0.85f, 0}, "Default");
  kit::MakeSprite("Belt", "belt", {1.3f, kBeltY, 0}, "Stands");
  RunningStripes();
  kit::MakeSprite("Scanner", "scanner", {1.6f, kBeltY - 0.45f, 0}, "FrontBasket", 1);
  auto* flash = kit::MakeSprite("ScannerFlash", "scanner_flash", {1.6f, kBeltY - 0.45f, 0}, "FrontBasket", 2);
  flash->SetColor({1, 1, 1, 0});
  // Big enough for a row of three items a fingertip can tell apart.
  for (auto [name, sprite, layer] : {std::tuple{"BasketBack", "checkout_basket", "BackBasket"},
                                     std::tuple{"BasketFront", "checkout_basket_front", "FrontBasket"}})
    kit::MakeSprite(name, sprite, {-4.6f, -2.45f, 0}, layer)->transform()->SetLocalScale({1.25f, 1.25f, 1});
  kit::MakeSprite("PriceDisplay", "price_display", {-1.2f, 0.9f, 0}, "Default");

  // The middle of the bottom row of items, just above the basket's front rim.
  controller->basketPlaceholder = Placeholder("Basket", {-4.6f, -2.37f, 0});
  controller->lineStartPlaceholder = Placeholder("BeltStart", {-2.6f, kBeltY + 0.35f, 0});
  controller->lineScanPlaceholder = Placeholder("BeltScan", {1.6f, kBeltY + 0.35f, 0});
  controller->lineEndPlaceholder = Placeholder("BeltEnd", {6.3f, -3.2f, 0});
  controller->beepSprite = flash;

  // The total sits on the display's screen: 100 px of the 1280 layout per
  // world unit, the display's screen 1.3 units above its foot.
  engine::Transform* canvas = kit::MakeCanvas();
  controller->txt_price = kit::MakeText(canvas, "Price", "0", kit::kCenter, {-120, 90 + 130}, {200, 90}, 64,
                                        engine::Color::FromBytes(59, 42, 74));
}

}  // namespace Supermarket_Game
