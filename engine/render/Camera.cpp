/*
 * Picks the main camera and converts points between world, viewport and screen space. World
 * conversions go through worldRect(), so they agree with what the camera shows; screen conversions
 * only scale by the Screen size and chain through viewport space. Enabling joins the registry that
 * main() walks, disabling or destruction leaves it.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

Camera::~Camera() { LeaveRegistry(); }

void Camera::OnEnable() { JoinRegistry(); }

void Camera::OnDisable() { LeaveRegistry(); }

Camera* Camera::main() {
  // "First" is the earliest enabled, so a camera enabled later never steals
  // the role from a running one.
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  for (Camera* c : All()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!any || c->serial() < any->serial()) any = c;
    // Tracked apart from `any`, so a tagged camera wins even over an untagged one with a lower
    // serial.
    if (c->gameObject()->tag() == "MainCamera" && (!tagged || c->serial() < tagged->serial())) tagged = c;
  }
  return tagged ? tagged : any;
}

void Camera::SetOrthographicSize(float size) {
  // The negated test also refuses NaN. A zero size would make WorldToViewportPoint divide by zero.
  if (!(size > 0)) {
    Log::Warning("Camera: ignoring orthographic size {}", size);
    return;
  }
  orthographicSize_ = size;
}

float Camera::aspect() const { return Screen::aspect(); }

Vec3 Camera::cameraPosition() const { return transform() ? transform()->position() : Vec3{}; }

Rect Camera::worldRect() const {
  const Vec3 p = cameraPosition();
  // Half extents: size 5 at aspect 1.6 gives h = 5 and w = 8, a view 16 by 10 units.
  const float h = orthographicSize_, w = orthographicSize_ * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Rect r = worldRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, cameraPosition().z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Rect r = worldRect();
  return {(w.x - r.x) / r.width, (w.y - r.y) / r.height, w.z - cameraPosition().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
