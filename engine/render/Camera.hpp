#pragma once
// Orthographic 2D camera: it shows `orthographicSize` world units above and
// below its position, and as much across as the screen's aspect allows. Its
// position comes from its transform; it does not rotate.
//
//   engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({x, y, 0});
//
// Owned by its game object. Screen points are pixels of the logical screen
// (origin bottom-left, y up); viewport points run 0..1 across the screen. The
// z of a screen or viewport point is the distance in front of the camera.

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Registry.hpp"

namespace engine {

class Camera final : public Component, public Registered<Camera> {
 public:
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", else the first enabled
  // camera, else null.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  // Sizes not above zero are refused with a warning.
  void SetOrthographicSize(float size);
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  float aspect() const;
  // The world rectangle the camera shows.
  Rect worldRect() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 cameraPosition() const;

  float orthographicSize_ = 5;
  Color background_ = Color::Black();
};

}  // namespace engine
