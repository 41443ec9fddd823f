/*
 * Passes a pointer click on to onClick, unless the button is not interactable.
 */
#include "engine/ui/Button.hpp"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable() && onClick.HasHandlers()) onClick.Raise();
}

}  // namespace engine::ui
