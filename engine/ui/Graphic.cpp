/*
 * Turns a graphic's local rectangle into a screen quad: the world placement is split into scale,
 * rotation and mirroring, and the colour takes in the tint and the alpha of the canvas groups. The
 * RectTransform and the split frame are kept between calls, to be worked out again when the tree
 * version or the axes change.
 */
#include "engine/ui/Graphic.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

ScreenFrame FrameOf(const Transform& transform) { return FrameOf(transform.WorldPlacement()); }

ScreenFrame FrameOf(const Placement& p) {
  ScreenFrame f;
  // (a, b) is where the local x axis lands: a = 0, b = 2 gives scaleX 2 and a rotation of 90
  // degrees.
  f.scaleX = std::hypot(p.a, p.b);
  f.scaleY = std::hypot(p.c, p.d);
  f.rotation = std::atan2(p.b, p.a) * kRadToDeg;
  // The y axis on the wrong side of the x axis: drawn upside down in the
  // turned frame.
  f.mirrored = p.a * p.d - p.b * p.c < 0;
  return f;
}

void Graphic::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  const std::uint64_t tree = GameObject::treeVersion();
  if (rectTransform_.Holds(tree, 0)) return rectTransform_.value;
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  rectTransform_.Keep(rt, tree, 0);
  return rt;
}

ScreenFrame Graphic::FrameAt(const Placement& world) const {
  const float axes[4] = {world.a, world.b, world.c, world.d};
  // Position is not compared, so an element that only slides keeps its frame.
  if (!frame_.valid || std::memcmp(axes, frame_.axes, sizeof axes) != 0) {
    std::memcpy(frame_.axes, axes, sizeof axes);
    frame_.frame = FrameOf(world);
    frame_.valid = true;
  }
  return frame_.frame;
}

float Graphic::groupAlpha() const {
  // Zero is a real alpha, that of a fully faded group, so only a negative value means that none
  // was handed down.
  return drawnGroupAlpha_ >= 0 ? drawnGroupAlpha_ : CanvasGroup::Effective(gameObject()).alpha;
}

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  c.a *= groupAlpha();
  return c;
}

bool Graphic::HitTest(Vec2 screen) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::SubmitQuad(RenderQueue& queue, Rect local, const Sprite* sprite, Rect uv, Color color) const {
  if (color.a <= 0 || local.width <= 0 || local.height <= 0) return;
  const Placement world = transform()->WorldPlacement();
  const ScreenFrame f = FrameAt(world);
  const float w = local.width * f.scaleX, h = local.height * f.scaleY;
  if (w <= 0 || h <= 0) return;
  // Only the centre goes through the full transform; size and rotation are applied around it,
  // which the middle pivot below relies on.
  const Vec2 c = world.Apply({local.center().x, local.center().y, 0}).xy();
  ScreenQuad q;
  q.sprite = sprite;
  q.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  q.uv = uv;
  q.color = color;
  q.flipY = f.mirrored;
  q.rotation = f.rotation;
  q.pivot = {0.5f, 0.5f};
  queue.Quad(q);
}

}  // namespace engine::ui
