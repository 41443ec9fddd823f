/*
 * Stateless helpers for sound, pointer position, screen limits, sorting and picture size. When the
 * audio player, camera, object or sprite they need is absent, they do nothing or hand back a
 * fallback, so callers need no checks of their own.
 */
#include "game/fruits/StandMotion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/PointerEventData.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/framework/AudioManager.hpp"

namespace Supermarket_Game {

void PlayClip(const engine::AudioClip* AudioManager::*clip) {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->*clip);
}

engine::Vec3 PointerWorld(const engine::PointerEventData& e, engine::Vec3 fallback) {
  // The camera that took the press comes first, so a drag is measured by the view it began in.
  engine::Camera* cam = e.pressEventCamera ? e.pressEventCamera.get() : engine::Camera::main();
  if (!cam) return fallback;
  engine::Vec3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  world.z = 0;
  return world;
}

engine::Vec2 ClampIntoScreen(engine::Vec2 p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return p;
  engine::Vec3 viewport = cam->WorldToViewportPoint({p.x, p.y, 0});
  // Only the point itself is limited, so a thing centred on it can still hang half over the edge.
  // The viewport z is left alone to keep the depth for the way back.
  viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
  viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
  const engine::Vec3 world = cam->ViewportToWorldPoint(viewport);
  return {world.x, world.y};
}

std::vector<engine::Ref<engine::SpriteRenderer>> RenderersBeneath(engine::GameObject* object) {
  std::vector<engine::Ref<engine::SpriteRenderer>> out;
  if (!object) return out;
  for (auto* r : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) out.emplace_back(r);
  return out;
}

void SetSortingLayer(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, std::string_view layer) {
  for (const auto& r : renderers)
    if (r) r->SetSortingLayerName(std::string(layer));
}

void FitPicture(engine::Transform* picture, float size) {
  if (!picture) return;
  auto* r = picture->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!r || !r->sprite()) return;
  const engine::Rect b = r->sprite()->bounds();
  const float span = std::max(b.width, b.height);
  if (span <= 0) return;
  // A 4 by 2 sprite with `size` 1 gets scale 0.25 and is drawn 1 by 0.5. This replaces any earlier
  // scale, and a parent's scale still applies on top.
  const float s = size / span;
  picture->SetLocalScale({s, s, 1});
}

}  // namespace Supermarket_Game
