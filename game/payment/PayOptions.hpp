#pragma once
// The tray with the three ways to pay. It slides in, the choices follow and
// bob until the child picks one; the others slide away, the tray makes room
// and the chosen way's panel opens. The scene never comes back to the tray.
//
//   money->onClick.Add<&PayOptions::MoneyOptionSelected>(options);
//
// Lives with the payment scene.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Supermarket_Game {

class PayOptions : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> Tray;
  engine::Ref<engine::ui::RectTransform> money;
  engine::Ref<engine::ui::RectTransform> card;
  engine::Ref<engine::ui::RectTransform> phone;
  engine::Ref<engine::ui::RectTransform> trayMoney;
  engine::Ref<engine::ui::RectTransform> TrayCard;
  engine::Ref<engine::ui::RectTransform> TrayPhone;
  engine::Ref<engine::ui::RectTransform> cardDestination;
  engine::Ref<engine::ui::RectTransform> phoneDestination;
  engine::Ref<engine::GameObject> MoneyOptionArea;
  engine::Ref<engine::GameObject> CardOptionArea;
  engine::Ref<engine::GameObject> PhoneOptionArea;

  void MoneyOptionSelected();
  void CreditCardOptionSelected();
  void PhoneOptionSelected();

 protected:
  void Start() override;

 private:
  enum class Choice { money, card, phone };
  void ShowChoices();
  void Choose(Choice choice);
  // Only the first press counts: a second one during the slide would open
  // a second panel.
  bool chosen_ = false;
};

}  // namespace Supermarket_Game
