/*
 * Lets the child pay in cash by tapping or dragging a money button. A tap makes a money object and
 * pays with it at once; a drag makes it at the start, moves it with the pointer and pays on
 * release, wherever that is. Paying raises moneyValueSelected with the object's transform and
 * value. The amount left is read from PayTimeController and not changed here.
 */
#include "game/payment/MoneyPayment.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/payment/PayTimeController.hpp"
#include "game/payment/UiMotion.hpp"

namespace Supermarket_Game {
namespace {

void Play(const engine::AudioClip* AudioManager::*clip) {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->*clip);
}

}  // namespace

void MoneyPaymentOption::Start() {
  if (vendorText) vendorText->SetActive(true);
  const engine::Ref<engine::ui::RectTransform> buttons[] = {coin1Option, coin2Option, note5Option, note10Option};
  float delay = 0;
  for (const auto& b : buttons) {
    if (b) ui_motion::SlideIn(b.get(), {0, -1000}, 1.5f).SetDelay(delay);
    // The delay grows even for an unset button, so the others keep their times: 0, 0.4, 0.8 and
    // 1.2 s.
    delay += 0.4f;
  }
  // No button can pay nothing, so a price of 0 would wait forever: it is
  // paid already.
  if (PayTimeController* pay = PayTimeController::current.get(); pay && pay->Left() <= 0) {
    engine::Log::Info("Payment: nothing to pay in cash, the trip ends");
    pay->EndGame();
  }
}

bool Money::Fits() const {
  const PayTimeController* pay = PayTimeController::current.get();
  // Paying the exact rest is allowed: with 5 left a 5 fits (0), with 3 left it does not (-2).
  // Without a controller nothing fits.
  return pay && pay->Left() - moneyValue >= 0;
}

engine::GameObject* Money::MakeMoney() const {
  engine::Camera* cam = engine::Camera::main();
  auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!GO_Money || !cam || !rt) return nullptr;
  // The money starts where the button shows, whatever the screen's size.
  const engine::Vec2 at = rt->ScreenCenter();
  engine::Vec3 world = cam->ScreenToWorldPoint({at.x, at.y, 0});
  // Drops the camera's depth so the money lies in the plane z = 0, as it does in OnDrag.
  world.z = 0;
  engine::GameObject* money = engine::Instantiate(GO_Money.get(), world, 0);
  money->SetActive(true);
  return money;
}

void Money::Pay(engine::GameObject* money) const {
  if (!money) return;
  if (EventManager::current && EventManager::current->moneyValueSelected.HasHandlers())
    EventManager::current->moneyValueSelected(money->transform(), moneyValue);
}

void Money::OnPointerClick(const engine::PointerEventData&) {
  if (!Fits()) return;
  Play(&AudioManager::click);
  Pay(MakeMoney());
}

void Money::OnBeginDrag(const engine::PointerEventData&) {
  // A refused drag makes no money, so currentMoney stays null and OnDrag and OnEndDrag do nothing.
  if (!Fits()) return;
  Play(&AudioManager::grab);
  currentMoney = MakeMoney();
}

void Money::OnDrag(const engine::PointerEventData& e) {
  engine::Camera* cam = engine::Camera::main();
  if (!currentMoney || !cam) return;
  engine::Vec3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  world.z = 0;
  currentMoney->transform()->SetPosition(world);
}

void Money::OnEndDrag(const engine::PointerEventData&) {
  if (!currentMoney) return;
  Play(&AudioManager::drop);
  engine::GameObject* money = currentMoney.get();
  // The button lets go before paying, so the next drag starts without the money just handed over.
  currentMoney = nullptr;
  Pay(money);
}

}  // namespace Supermarket_Game
