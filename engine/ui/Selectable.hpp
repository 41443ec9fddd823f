#pragma once
// Base of the controls the child presses (buttons, sliders): whether they
// react (`interactable`, and every canvas group above) and the colour tint
// their target graphic shows for normal, hovered, pressed and disabled.
//
//   button->SetTargetGraphic(image);   // defaults to a graphic on the same object
//   button->SetInteractable(false);    // greyed out, ignores the pointer
//
// Owned by its game object; the target graphic is held by a weak handle.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

enum class Transition : std::uint8_t { None, ColorTint };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Enabled, interactable, and allowed by the canvas groups above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }

  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // The tint for the current state.
  Color StateTint() const;
  void ApplyTint();

 private:
  Ref<Graphic> target_;
  // Whether the canvas groups above let it be used: asked every frame.
  mutable KeptWhileUnchanged<bool> groupsAllow_;
  ColorBlock colors_;
  Transition transition_ = Transition::ColorTint;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
