#pragma once
// Turns raw input into the pointer events of the scene and keeps the key
// presses of the frame. Each frame, in the Input phase, it handles the events
// pushed since the previous frame, in order.
//
//   engine::Runtime runtime;
//   engine::InputSystem input;           // for as long as the game takes input
//   engine::Input::Push(engine::PointerDown{{640, 360}});
//
// Hits, in the order things are drawn: world hit areas whose pictures sort
// on the overlay layers (SortingLayers::overlayStart, drawn over the UI),
// then the UI raycasters (front canvas first, topmost graphic), then the
// rest of the world's hit areas under the main camera (see Collider2D). The mouse
// acts as one finger: a second press without a release first releases.
// A press becomes a drag once the pointer has moved `dragThreshold` pixels
// from where it went down; a drag cancels the click.
//
// Lives inside the lifetime of the runtime it was made with; removes its hook
// when destroyed. One is current at a time (the latest made).

#include <array>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/PointerEventData.hpp"

namespace engine {

class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* current();

  static constexpr float kDefaultDragThreshold = 10;
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // Waits for the next Input phase.
  void Queue(const InputEvent& event);
  // What the Input phase runs: a new frame of key state, then every queued
  // event. Tests may call it between frames.
  void ProcessQueued();
  // Handles one event at once.
  void Dispatch(const InputEvent& event);

  // Frontmost first: overlay hit areas, then the UI, then the world.
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
  RaycastResult RaycastTop(Vec2 screen) const;

  const PointerEventData& pointer() const { return data_; }
  bool pointerHeld() const { return pressed_; }
  bool pressedThisFrame() const { return pressedThisFrame_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }
  // Whether the pointer is over a UI element right now.
  bool IsPointerOverUI() const;
  bool KeyDownThisFrame(Key key) const { return keysDown_[static_cast<std::size_t>(key)]; }

 private:
  void OnDown(Vec2 p);
  void OnMove(Vec2 p);
  void OnUp(Vec2 p);
  void MoveTo(Vec2 p);
  void UpdateHover(GameObject* target);
  void ProcessDrag();
  void EndPress();

  Runtime* runtime_;
  Runtime::HookId hook_;
  InputSystem* previous_;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<InputEvent> queue_;
  PointerEventData data_;
  bool pressed_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  Ref<GameObject> clickCandidate_;
  Ref<GameObject> upTarget_;
  Ref<GameObject> lastPress_;
  std::vector<Ref<GameObject>> hovered_;  // the hovered object and its parents
  std::array<bool, static_cast<std::size_t>(Key::Other) + 1> keysDown_{};
};

// The game's view of input: key presses of this frame and the pointer. Reads
// the current input system; without one, nothing is pressed and pushed events
// are dropped (one warning).
class Input {
 public:
  static void Push(const InputEvent& event);
  static bool GetKeyDown(Key key);
  static bool pointerDown();  // a finger is on the screen
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
  static Vec2 pointerPosition();
};

}  // namespace engine
