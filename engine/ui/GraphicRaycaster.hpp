#pragma once
// Makes a canvas's graphics catch the pointer: the topmost raycast-target
// graphic under the pointer (last drawn first), skipping those under canvas
// groups that do not block raycasts. Disable it and the canvas lets every
// press through (scene transitions do this so buttons stop reacting).
//
//   canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
//   FindObjectOfType<engine::ui::GraphicRaycaster>()->SetEnabled(false);
//
// Covers the graphics of its own object and below; ordered among other
// raycasters by its root canvas. Owned by its game object.

#include "engine/core/Component.hpp"
#include "engine/input/PointerRaycaster.hpp"

namespace engine::ui {

class GraphicRaycaster final : public Component, public IPointerRaycaster {
 public:
  ~GraphicRaycaster() override;
  RaycastOrder raycastOrder() const override;
  void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
