#pragma once
// Cash: the panel slides in the four money buttons and shows the cashier's
// bubble; each button, tapped or dragged, puts a coin or note on the counter.
// A button refuses any money that would pay more than is left.
//
//   auto* coin = button->AddComponent<Money>();
//   coin->moneyValue = 2;
//   coin->GO_Money = coinTemplate;   // an inactive scene object, copied per payment
//
// Both live with the payment scene.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Supermarket_Game {

class MoneyPaymentOption : public engine::Component {
 public:
  engine::Ref<engine::GameObject> vendorText;
  engine::Ref<engine::ui::RectTransform> coin1Option;
  engine::Ref<engine::ui::RectTransform> coin2Option;
  engine::Ref<engine::ui::RectTransform> note5Option;
  engine::Ref<engine::ui::RectTransform> note10Option;

 protected:
  void Start() override;
};

class Money : public engine::Component,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
 public:
  std::int32_t moneyValue = 1;
  engine::Ref<engine::GameObject> GO_Money;
  engine::Ref<engine::GameObject> currentMoney;

  // Whether this money fits in what is left to pay.
  bool Fits() const;

  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  engine::GameObject* MakeMoney() const;
  void Pay(engine::GameObject* money) const;
};

}  // namespace Supermarket_Game
