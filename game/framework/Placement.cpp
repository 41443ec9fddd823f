/*
 * Computes positions and camera size from the values at the moment of the call; nothing is
 * tracked, so a later move or screen change needs another call.
 */
#include "game/framework/Placement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

namespace Supermarket_Game {

void ZPosByYPos::SetNewPos() {
  engine::Vec3 p = transform()->position();
  // With the camera at z -10, an object at y -3 gets z -3 and is nearer than one at y 2.
  p.z = p.y;
  transform()->SetPosition(p);
}

void LevelOffset::AdjustLevePosition() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 corner = cam->ViewportToWorldPoint({0, 0, 0});
  const float z = transform()->position().z;
  transform()->SetPosition({corner.x, corner.y, z});
}

void MatchWidth::AdjustCamera() {
  auto* cam = gameObject()->GetComponent<engine::Camera>();
  if (!cam) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (w <= 0) return;
  // The size is half the visible height: 13 units across 1280x720 give 13 / 1280 * 0.5 * 720 =
  // 3.656.
  cam->SetOrthographicSize(sceneWidth / w * 0.5f * h);
}

}  // namespace Supermarket_Game
