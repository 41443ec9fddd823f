/*
 * Keeps enabled renderers in the registry, turns layer names into cached draw ranks and computes
 * world bounds. The name is what is stored; the index is derived from it and kept together with
 * the list generation it was resolved under.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

SpriteRenderer::~SpriteRenderer() { LeaveRegistry(); }

void SpriteRenderer::OnEnable() { JoinRegistry(); }

void SpriteRenderer::OnDisable() { LeaveRegistry(); }

void SpriteRenderer::SetSortingLayerName(std::string name) {
  layerName_ = std::move(name);
  // Generations start at 1, so 0 marks the cached index as stale and the next sortingLayerID()
  // resolves the new name.
  layerGeneration_ = 0;
}

int SpriteRenderer::ResolveLayer() const {
  layerIndex_ = SortingLayers::Resolve(layerName_);
  layerGeneration_ = SortingLayers::generation();
  return layerIndex_;
}

void SpriteRenderer::SetSortingLayerID(int id) {
  const std::string& name = SortingLayers::NameOf(id);
  if (name.empty()) Log::Error("SpriteRenderer '{}': no sorting layer with id {}; drawing on \"Default\"", this->name(), id);
  SetSortingLayerName(name.empty() ? std::string("Default") : name);
}

Rect SpriteRenderer::bounds() const {
  const Placement p = transform()->WorldPlacement();
  if (!sprite_) return {p.tx, p.ty, 0, 0};
  Rect local = sprite_->bounds();
  // A box from -1 to 2 becomes -2 to 1: the old right edge, negated, is the new left one.
  if (flipX_) local.x = -local.xMax();
  if (flipY_) local.y = -local.yMax();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // Under rotation any corner can be the extreme one, so all four are tested.
  for (const Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.xMax(), local.y}, Vec2{local.x, local.yMax()}, Vec2{local.xMax(), local.yMax()}}) {
    const Vec3 w = p.Apply({corner.x, corner.y, 0});
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
