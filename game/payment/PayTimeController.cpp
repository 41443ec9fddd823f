/*
 * Keeps the running cash total of the payment scene and decides when the trip is over. Start
 * writes the price, a moneyValueSelected event reaches MoneySelected, which adds to pricePayed,
 * and EndGame follows once Left() is zero or less. The subscription lasts from OnEnable to
 * OnDisable.
 */
#include "game/payment/PayTimeController.hpp"

#include <string>

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {
namespace {

std::int32_t PriceToPay() { return GameManager::current ? GameManager::current->currentPriceToPay : 0; }

}  // namespace

void PayTimeController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager::current) EventManager::current->moneyValueSelected.Add<&PayTimeController::MoneySelected>(this);
}

void PayTimeController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager::current) EventManager::current->moneyValueSelected.Remove<&PayTimeController::MoneySelected>(this);
}

void PayTimeController::Start() {
  SceneController::Start();
  Zelquin::AdsManager::DestroyBanner();
  const std::string price = std::to_string(PriceToPay());
  if (payMachineText) payMachineText->SetText(price);
  if (vendorText) {
    vendorText->SetText(price);
    // The bubble is two parents above the text, matching the nesting BuildPaytimeScene makes;
    // another layer between them would hide the wrong object.
    engine::Transform* holder = vendorText->transform()->parent();
    engine::Transform* bubble = holder ? holder->parent() : nullptr;
    if (bubble) bubble->gameObject()->SetActive(false);
  }
}

std::int32_t PayTimeController::Left() const { return PriceToPay() - pricePayed; }

void PayTimeController::MoneySelected(engine::Transform* money, int value) {
  if (money && moneyPlaceHolder) {
    const engine::Vec2 spread = engine::Random::insideUnitCircle() * 0.4f;
    const engine::Vec3 at = moneyPlaceHolder->position() + engine::Vec3{spread.x, spread.y, 0};
    engine::Tween::Move(money, {at.x, at.y, 0}, 0.4f);
  }
  pricePayed += value;
  if (vendorText) vendorText->SetText(std::to_string(Left()));
  // Paying too much ends it as well: 10 on a price of 8 leaves -2.
  if (Left() <= 0) EndGame();
}

void PayTimeController::EndGame() {
  if (ended_) return;
  // Set before the event goes out, so a handler that calls EndGame again returns at once.
  ended_ = true;
  _celebration = true;
  _endGame = true;
  if (EventManager::current && EventManager::current->GoToScene.HasHandlers())
    EventManager::current->GoToScene(Scenes::menu, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
