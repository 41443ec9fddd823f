#pragma once
// Scrolls the supermarket sideways with the finger. Sits on a hit area that
// covers the screen behind the stands and turns its drags into the hub's
// screen-drag events; stands forward theirs too, so every drag scrolls.
// The camera's x stays between kLeftLimit and `clamp`; at either limit the
// drag is re-anchored, so reversing moves the camera back at once.
//
//   auto* scroll = area->AddComponent<MarketScroll>();
//   scroll->cam_camera = camera;
//   scroll->clamp = 12.5f;
//
// Lives in the supermarket scene; listens to the hub while enabled.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Camera;
}

namespace Supermarket_Game {

class MarketScroll : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr float kLeftLimit = -3.07f;

  engine::Ref<engine::Camera> cam_camera;
  float clamp = 10;
  engine::Vec3 dragOrigin;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BeginDragScreen(const engine::PointerEventData& e);
  void DragScreen(const engine::PointerEventData& e);
  void EndDragScreen(const engine::PointerEventData& e);
  engine::Vec3 WorldOf(const engine::PointerEventData& e) const;
};

}  // namespace Supermarket_Game
