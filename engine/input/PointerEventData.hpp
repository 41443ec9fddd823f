#pragma once
// What the pointer handlers receive: where the finger is, where it went down,
// what it pressed and what it drags. One record lives in the input system and
// is updated before every event; handlers may copy it.
//
//   void OnDrag(const engine::PointerEventData& e) override {
//     Vec3 w = e.pressEventCamera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
//   }
//
// Positions are pixels of the logical screen (origin bottom-left, y up).
// Objects are weak handles: test them before use.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

struct RaycastResult {
  Ref<GameObject> gameObject;  // null: nothing under the pointer
  Vec2 screenPosition;
  Vec3 worldPosition;  // world hits: the point under the camera at z 0
  Ref<Camera> camera;  // the camera of a world hit; null for UI
  bool ui = false;
};

struct PointerEventData {
  Vec2 position;
  Vec2 delta;  // movement since the previous pointer event
  Vec2 pressPosition;
  // The main camera when the press began, also for presses on UI, so that
  // handlers can always turn the pointer into a world point. Null when the
  // scene has no camera.
  Ref<Camera> pressEventCamera;
  Ref<GameObject> pointerEnter;     // the topmost object under the pointer
  Ref<GameObject> pointerPress;     // took the press: down handler, else click handler
  Ref<GameObject> rawPointerPress;  // what the press hit
  Ref<GameObject> pointerDrag;      // receives the drag events of this press
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;  // presses in quick succession on the same object
  double clickTime = 0;
};

}  // namespace engine
