#include "game/checkout/CheckoutController.hpp"

#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/BoughtItemLayout.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {
namespace {

void ShowPrice(const engine::Ref<engine::ui::Text>& label, int price) {
  if (label) label->SetText(std::to_string(price));
}

// A child's fingertip needs about 9 mm. On a phone the 720-pixel-tall layout
// fills the screen's height (62 mm on a 5-inch 16:9 phone, 65 mm on a 6.1-inch
// 19.5:9 one), so a world unit (98.5 px) is 8.5 to 8.9 mm: each item's hit
// circle is 1.2 units across, 10.2 to 10.7 mm, and the pile's places lie
// further apart than that, so every item can be tapped on its own.
constexpr float kItemHitRadius = 0.6f;
constexpr float kItemSize = 1.15f;  // the larger side of an item's picture
constexpr int kItemsPerRow = 3;
// 1.22 across; the next row, half a place along, 1.05 up: 0.61^2 + 1.05^2 > 1.2^2.
constexpr engine::Vec2 kItemPitch{1.22f, 1.05f};

}  // namespace

void CheckoutController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager::current) EventManager::current->checkoutItemPicked.Add<&CheckoutController::PutItemInLine>(this);
}

void CheckoutController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager::current) EventManager::current->checkoutItemPicked.Remove<&CheckoutController::PutItemInLine>(this);
}

void CheckoutController::Start() {
  SceneController::Start();
  GameManager* gm = GameManager::current.get();
  itemsCount = 0;
  ShowPrice(txt_price, price);
  if (gm) {
    // A dead entry would never ride the belt, and the scene would never end.
    std::vector<engine::GameObject*> items;
    for (auto& item : gm->itemsBuy)
      if (item) items.push_back(item.get());
    const auto slots = bought_items::PileSlots(static_cast<int>(items.size()), kItemsPerRow, kItemPitch);
    for (std::size_t i = 0; i < items.size(); ++i) {
      engine::GameObject* item = items[i];
      ++itemsCount;
      item->SetActive(true);
      if (auto* collider = item->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
      // The items lie in the basket side by side, the bottom row partly hidden
      // by its front, the next rows resting on them.
      const float scale = bought_items::FitScale(*item, kItemSize);
      item->transform()->SetLocalScale({scale, scale, 1});
      if (basketPlaceholder) item->transform()->SetPosition(basketPlaceholder->position() + slots[i]);
      bought_items::EnsureHitRadius(*item, kItemHitRadius);
      for (auto* r : item->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName("BasketContent");
      for (auto* m : item->GetComponentsInChildren<engine::SpriteMask>(true)) {
        m->SetFrontSortingLayerName("FrontBasket");
        m->SetBackSortingLayerName("BackBasket");
      }
    }
  }
  // With nothing bought nothing could ever leave the belt: go straight on to
  // the payment, with nothing to pay.
  if (itemsCount <= 0) {
    engine::Log::Warning("Checkout: the cart is empty, going on to the payment with nothing to pay");
    LoadPayTime();
  }
}

void CheckoutController::PutItemInLine(engine::Transform* item) {
  if (!item || !lineStartPlaceholder || !lineScanPlaceholder || !lineEndPlaceholder) return;
  // Every hit area goes, not only the circle: an item with a box of its own
  // could be sent twice and end the scene early.
  for (auto* collider : item->gameObject()->GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
  animatingToLine = true;
  float w = 1.0f;
  if (auto* r = item->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
    if (r->sprite() && r->sprite()->bounds().width > 0) w = r->sprite()->bounds().width;

  const engine::Vec3 start = lineStartPlaceholder->position();
  const bool above = item->position().y > start.y;
  engine::Ref<CheckoutController> self = this;
  engine::Sequence s = engine::Tween::Sequence();
  s.Append(engine::Tween::MoveY(item, start.y, 0.5f).SetEase(above ? engine::Ease::InBack : engine::Ease::OutBack, 3.0f))
      .Join(engine::Tween::MoveX(item, start.x, 0.5f))
      .Join(engine::Tween::Scale(item, normalizedsize / w, 0.5f).OnComplete([self] {
        if (self) self->Invoke([self] {
            if (self) self->SetAnimatingToLineToFalse();
          }, 1.0f);
      }));
  s.Append(engine::Tween::Move(item, lineScanPlaceholder->position(), 5.0f).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (!self) return;
    if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->correct);
    if (self->beepSprite) {
      engine::SpriteRenderer* beep = self->beepSprite.get();
      engine::Color c = beep->color();
      c.a = 1;
      beep->SetColor(c);
      engine::Tween::FadeTo(
          beep, [beep] { return beep->color(); }, [beep](engine::Color v) { beep->SetColor(v); }, 0.0f, 0.3f)
          .SetEase(engine::Ease::InQuad);
    }
    self->price += engine::Random::Range(5, 15);
    ShowPrice(self->txt_price, self->price);
  }));
  s.Append(engine::Tween::Jump(item, lineEndPlaceholder->position(), 1.5f, 1, 1.0f))
      .Join(engine::Tween::Scale(item, 0.0f, 1.0f));
  s.OnComplete([self] {
    if (!self) return;
    self->itemsCount -= 1;
    if (self->itemsCount <= 0) self->LoadPayTime();
  });
}

void CheckoutController::LoadPayTime() {
  if (GameManager::current) GameManager::current->currentPriceToPay = price;
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(Scenes::paytime, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
