#pragma once
// The payment scene's controller: shows the price on the terminal and in the
// cashier's bubble, takes the cash as it lands on the counter, and ends the
// trip with the final celebration and the menu once the price is paid.
//
//   PayTimeController::current->EndGame();   // the terminal, when the card or phone went through
//
// One per payment scene, gone with it; `current` reads as gone afterwards.

#include <cstdint>

#include "engine/core/Transform.hpp"
#include "game/framework/SceneController.hpp"

namespace engine::ui {
class Text;
}

namespace Supermarket_Game {

class PayTimeController : public SceneController {
 public:
  static inline engine::Ref<PayTimeController> current;

  engine::Ref<engine::ui::Text> payMachineText;
  engine::Ref<engine::ui::Text> vendorText;
  engine::Ref<engine::Transform> moneyPlaceHolder;
  std::int32_t pricePayed = 0;

  // What is still to pay in cash.
  std::int32_t Left() const;
  void MoneySelected(engine::Transform* money, int value);
  // Asks for the final celebration and the menu; only the first call counts.
  void EndGame();

 protected:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool ended_ = false;
};

}  // namespace Supermarket_Game
