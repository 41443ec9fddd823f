/*
 * Tracks whether the pointer presses or hovers over a control and tints its target graphic to
 * match. Pointer events tint at once; LateUpdate tints again, which is how changes to
 * interactable, colours or canvas groups reach the graphic. OnDisable clears both flags and puts
 * the tint back to white.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine::ui {

void Selectable::Awake() {
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  const std::uint64_t tree = GameObject::treeVersion(), groups = CanvasGroup::version();
  // The groups' answer is worked out again only when a version has moved on; the control's own
  // flags are read fresh above.
  if (!groupsAllow_.Holds(tree, groups)) groupsAllow_.Keep(CanvasGroup::Effective(gameObject()).interactable, tree, groups);
  return groupsAllow_.value;
}

Color Selectable::StateTint() const {
  // The first match wins: a control both pressed and hovered shows pressed, and an unusable one
  // shows disabled.
  Color c = !IsInteractable() ? colors_.disabled : pressed_ ? colors_.pressed : hovered_ ? colors_.highlighted : colors_.normal;
  const float m = colors_.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTint() {
  if (Graphic* g = target_.get(); g && transition_ == Transition::ColorTint) g->SetTransitionTint(StateTint());
}

void Selectable::LateUpdate() {
  // The graphic may have been added after the control.
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  if (Graphic* g = target_.get(); g && transition_ == Transition::ColorTint) g->SetTransitionTint(Color::White());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace engine::ui
