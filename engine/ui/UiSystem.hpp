#pragma once
// Draws the UI: on every Render phase it lays out each enabled root canvas
// and submits its graphics to the render queue, canvases by sorting order.
//
//   engine::Runtime runtime;
//   engine::ui::UiSystem ui;   // for as long as the game draws UI
//
// Lives inside the lifetime of the runtime it was made with; removes its hook
// when destroyed.

#include "engine/core/Runtime.hpp"

namespace engine::ui {

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // What the hook does each frame.
  static void DrawAll();

 private:
  Runtime* runtime_;
  Runtime::HookId hook_;
};

}  // namespace engine::ui
