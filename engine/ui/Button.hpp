#pragma once
// A pressable control: a click while interactable raises `onClick`.
//
//   auto* b = engine::ui::CreateElement("Play", canvas)->AddComponent<engine::ui::Button>();
//   b->onClick.Add<&MenuController::Play>(this);   // remove it in OnDisable
//
// Owned by its game object. Handlers belong to this button: a template copy
// starts with none.

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
