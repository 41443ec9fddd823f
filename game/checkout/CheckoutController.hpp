#pragma once
// The checkout belt: every bought item lies in the basket; tapped or dropped
// onto the belt it rides to the scanner, which beeps and adds a price from 5
// to 14, then hops off the end. After the last one the total goes on to the
// payment.
//
//   auto* checkout = go->AddComponent<CheckoutController>();
//   checkout->lineStartPlaceholder = beltStart;   // ... the scene sets the rest
//
// One per checkout scene, gone with it; `curren` reads as gone afterwards.

#include <cstdint>

#include "engine/core/Transform.hpp"
#include "game/framework/SceneController.hpp"

namespace engine {
class SpriteRenderer;
namespace ui {
class Text;
}
}  // namespace engine

namespace Supermarket_Game {

class CheckoutController : public SceneController {
 public:
  static inline engine::Ref<CheckoutController> curren;

  engine::Ref<engine::Transform> basketPlaceholder;
  engine::Ref<engine::Transform> lineStartPlaceholder;
  engine::Ref<engine::Transform> lineScanPlaceholder;
  engine::Ref<engine::Transform> lineEndPlaceholder;
  engine::Ref<engine::SpriteRenderer> beepSprite;
  engine::Ref<engine::ui::Text> txt_price;
  std::int32_t price = 0;
  std::int32_t itemsCount = 0;
  float normalizedsize = 0.8f;
  bool animatingToLine = false;

  void PutItemInLine(engine::Transform* item);
  void LoadPayTime();
  void SetAnimatingToLineToFalse() { animatingToLine = false; }

 protected:
  void Awake() override { curren = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace Supermarket_Game
