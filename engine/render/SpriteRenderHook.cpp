/*
 * Registers a Render-phase callback that copies the scene's sprites and masks into the render
 * queue. Each hook object adds its own callback, but just the one at the front of the shared list
 * goes on to Collect. Collect sets the view from the main camera first, then submits the renderers
 * that overlap it, then the masks.
 */
#include "engine/render/SpriteRenderHook.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

std::vector<SpriteRenderHook*>& SpriteRenderHook::alive() {
  static auto* hooks = new std::vector<SpriteRenderHook*>();  // outlives static destruction
  return *hooks;
}

SpriteRenderHook::SpriteRenderHook() : runtime_(&Runtime::Current()) {
  alive().push_back(this);
  hook_ = runtime_->AddHook(FramePhase::Render, [this] {
    // Checked on each call, so when the oldest hook is destroyed the next one takes over without
    // registering again.
    if (alive().front() == this) Collect();
  });
}

SpriteRenderHook::~SpriteRenderHook() {
  std::erase(alive(), this);
  // The runtime may already be gone or replaced by another, where this id would mean nothing.
  if (Runtime::HasCurrent() && &Runtime::Current() == runtime_) runtime_->RemoveHook(hook_);
}

namespace {
template <class Item>
void Place(Item& item, const Placement& p) {
  item.a = p.a;
  item.b = p.b;
  item.c = p.c;
  item.d = p.d;
  item.tx = p.tx;
  item.ty = p.ty;
}
}  // namespace

void SpriteRenderHook::Collect() {
  auto& queue = RenderQueue::Get();
  Camera* camera = Camera::main();
  if (!camera) {
    // Without a camera the queue gets a default view and no items.
    queue.SetView({});
    return;
  }
  const Vec3 eye = camera->transform()->position();
  queue.SetView({true, eye.xy(), camera->orthographicSize(), camera->backgroundColor()});
  const Rect view = camera->worldRect();

  for (SpriteRenderer* r : SpriteRenderer::All()) {
    const Sprite* sprite = r->sprite();
    if (!sprite || r->color().a <= 0) continue;
    const Placement p = r->transform()->WorldPlacement();
    // Cull with the exact world box of the (possibly flipped) sprite.
    const Rect b = sprite->bounds();
    // A flip mirrors about the pivot, so only the centre changes sign: a box from 0 to 2 has its
    // centre at 1, or at -1 when flipped.
    const float lx = (b.x + b.width * 0.5f) * (r->flipX() ? -1.0f : 1.0f);
    const float ly = (b.y + b.height * 0.5f) * (r->flipY() ? -1.0f : 1.0f);
    const float hx = b.width * 0.5f, hy = b.height * 0.5f;
    const float cx = p.a * lx + p.c * ly + p.tx, cy = p.b * lx + p.d * ly + p.ty;
    // Absolute values give the half extents of the turned box: for a quarter turn (a=0, b=1, c=-1,
    // d=0), hx=2 and hy=1 become ex=1 and ey=2.
    const float ex = std::abs(p.a) * hx + std::abs(p.c) * hy, ey = std::abs(p.b) * hx + std::abs(p.d) * hy;
    if (cx + ex < view.x || cx - ex > view.xMax() || cy + ey < view.y || cy - ey > view.yMax()) continue;

    WorldSprite w;
    w.sprite = sprite;
    Place(w, p);
    w.z = p.z;
    w.color = r->color();
    w.flipX = r->flipX();
    w.flipY = r->flipY();
    w.layer = r->sortingLayerID();
    w.order = r->sortingOrder();
    w.mask = r->maskInteraction();
    w.sequence = r->serial();
    queue.SubmitSprite(w);
  }

  // Masks are submitted without a camera test, unlike the renderers above.
  for (SpriteMask* m : SpriteMask::All()) {
    if (!m->sprite()) continue;
    const Placement p = m->transform()->WorldPlacement();
    WorldMask w;
    w.sprite = m->sprite();
    Place(w, p);
    w.alphaCutoff = m->alphaCutoff();
    w.customRange = m->isCustomRangeActive();
    if (w.customRange) {
      w.frontLayer = SortingLayers::Resolve(m->frontSortingLayerName());
      w.frontOrder = m->frontSortingOrder();
      w.backLayer = SortingLayers::Resolve(m->backSortingLayerName());
      w.backOrder = m->backSortingOrder();
    }
    queue.SubmitMask(w);
  }
}

}  // namespace engine
