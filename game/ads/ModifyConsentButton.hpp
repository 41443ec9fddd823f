#pragma once
// The button that opens the consent form again. Hidden until the ads layer
// says the consent can be modified, then shown for as long as it exists.
//
//   auto* button = ModifyConsentButton::Make(menuCanvas, {158, -24}, 110);   // top-left anchored
//
// Lives on a holder that stays active; only the button object shows and hides.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Transform;
}

namespace Zelquin {

class ModifyConsentButton : public engine::Component {
 public:
  static constexpr const char* kButtonName = "ModifyConsent";

  engine::Ref<engine::GameObject> _buttonObject;

  // The button in the top-left corner of `canvas`, `offset` from it.
  static ModifyConsentButton* Make(engine::Transform* canvas, engine::Vec2 offset, float side);

  void ButtonClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  bool subscribed_ = false;
};

}  // namespace Zelquin
