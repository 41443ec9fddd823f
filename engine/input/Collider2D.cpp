/*
 * Finds the hit areas that contain a world point and ranks them as they are drawn. OnEnable and
 * OnDisable keep the registry up to date, and AllAt filters it with the shape's own OverlapPoint,
 * then sorts by a key read from nearby sprite renderers. TopAt is the front of that list. Shapes
 * work from the transform at the moment of the call, so nothing here has to be refreshed when an
 * object moves.
 */
#include "engine/input/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

Collider2D::~Collider2D() { LeaveRegistry(); }

void Collider2D::OnEnable() { JoinRegistry(); }

void Collider2D::OnDisable() { LeaveRegistry(); }

Vec2 Collider2D::worldCenter() const { return transform()->TransformPoint({offset_.x, offset_.y, 0}).xy(); }

// The serial settles full ties, so two areas with equal layer, order and depth still come out in a
// fixed order, the greater serial in front.
bool Collider2D::SortKey::InFrontOf(const SortKey& o) const {
  if (layer != o.layer) return layer > o.layer;
  if (order != o.order) return order > o.order;
  if (z != o.z) return z < o.z;
  return serial > o.serial;
}

namespace {

Collider2D::SortKey KeyOf(const SpriteRenderer* r, std::uint32_t serial) {
  return {r->sortingLayerID(), r->sortingOrder(), r->transform()->position().z, serial};
}

}  // namespace

Collider2D::SortKey Collider2D::sortKey() const {
  SortKey best{-1, 0, 0, serial()};
  bool found = false;
  for (const SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
    if (!r->enabled()) continue;
    const SortKey k = KeyOf(r, serial());
    if (!found || k.InFrontOf(best)) best = k;
    found = true;
  }
  if (found) return best;
  // Pictures often hang from a parent that carries the renderer.
  for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject()) {
    // Takes the first enabled renderer in component order, not the frontmost as in the search
    // below the object.
    for (const SpriteRenderer* r : p->GetComponents<SpriteRenderer>())
      if (r->enabled()) return KeyOf(r, serial());
  }
  return best;
}

std::vector<Collider2D*> Collider2D::AllAt(Vec2 world) {
  struct Hit {
    Collider2D* collider;
    SortKey key;
  };
  std::vector<Hit> hits;
  for (Collider2D* c : All())
    if (c->isActiveAndEnabled() && c->OverlapPoint(world)) hits.push_back({c, c->sortKey()});
  // Keys were computed once per hit above, because sortKey() searches the hierarchy and a sort
  // compares the same element many times.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key.InFrontOf(b.key); });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

Collider2D* Collider2D::TopAt(Vec2 world) {
  auto all = AllAt(world);
  return all.empty() ? nullptr : all.front();
}

float CircleCollider2D::worldRadius() const {
  const Vec3 s = transform()->lossyScale();
  // The absolute values keep a mirrored object hittable: radius 0.5 under scale (2, -3) gives 1.5,
  // not a negative radius.
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  const float r = worldRadius();
  const Vec2 d = world - worldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

Rect CircleCollider2D::bounds() const {
  const float r = worldRadius();
  const Vec2 c = worldCenter();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Placement p = transform()->WorldPlacement();
  // A zero determinant means the placement has no inverse, so this must come before ApplyInverse.
  if (p.a * p.d - p.b * p.c == 0) return false;  // squashed flat: nothing to hit
  const Vec2 local = p.ApplyInverse({world.x, world.y, 0}).xy() - offset();
  return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

Rect BoxCollider2D::bounds() const {
  const Placement p = transform()->WorldPlacement();
  const Vec2 o = offset(), h = size_ * 0.5f;
  // Inverted start values make the first corner replace all four limits.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
    const Vec3 w = p.Apply({o.x + c.x, o.y + c.y, 0});
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
