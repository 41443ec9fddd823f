/*
 * Finds the screen point of an object by taking its own answer first, else sending a world point
 * through the main camera.
 */
#include "engine/input/ScreenLocator.hpp"

#include "engine/input/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

std::optional<Vec2> ScreenCenterOf(const GameObject& object) {
  if (const auto* ui = object.GetComponent<IScreenLocatable>()) return ui->ScreenCenter();
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vec2 world = object.transform()->position().xy();
  // A disabled hit area is passed over, so its object is located by its sprite, or else by its
  // transform.
  if (const auto* hit = object.GetComponent<Collider2D>(); hit && hit->enabled())
    world = hit->bounds().center();
  else if (const auto* r = object.GetComponentInChildren<SpriteRenderer>(); r && r->sprite())
    world = r->bounds().center();
  return cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

}  // namespace engine
