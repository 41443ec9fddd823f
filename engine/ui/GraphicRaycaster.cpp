/*
 * Answers pointer queries for the graphics of its object and below, and is registered as a pointer
 * raycaster from OnEnable to OnDisable. A query first brings the root canvas's layout up to date,
 * so that hit tests see current rectangles, then appends a result for each graphic that accepts
 * the point.
 */
#include "engine/ui/GraphicRaycaster.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

GraphicRaycaster::~GraphicRaycaster() { IPointerRaycaster::Unregister(this); }

void GraphicRaycaster::OnEnable() { IPointerRaycaster::Register(this); }

void GraphicRaycaster::OnDisable() { IPointerRaycaster::Unregister(this); }

RaycastOrder GraphicRaycaster::raycastOrder() const {
  const Canvas* c = Canvas::RootOf(gameObject());
  return c ? RaycastOrder{c->sortingOrder(), c->serial()} : RaycastOrder{};
}

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
  Canvas* canvas = Canvas::RootOf(gameObject());
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  canvas->RefreshIfStale();
  std::vector<Canvas::GroupedGraphic> below;
  if (gameObject() != canvas->gameObject()) Canvas::CollectGraphics(gameObject(), below);
  // The root canvas's own object can use the list the canvas keeps; lower down the graphics are
  // gathered on each call.
  const auto& graphics = gameObject() == canvas->gameObject() ? canvas->graphics() : below;
  // Draw order runs back to front, so the reverse walk puts the topmost hit first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    const Graphic* g = it->graphic;
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    if (!it->groups.blocksRaycasts || !g->HitTest(screen)) continue;
    RaycastResult hit;
    hit.gameObject = Ref<GameObject>(g->gameObject());
    hit.screenPosition = screen;
    hit.worldPosition = {screen.x, screen.y, 0};
    hit.ui = true;
    out.push_back(hit);
  }
}

}  // namespace engine::ui
