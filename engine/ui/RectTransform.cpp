/*
 * Derives an element's size and position from its parent's rectangle and keeps the Transform's
 * local position equal to the result. Sizes climb the parents and are cached against two change
 * counters; positions are worked out afresh. The setters share one order: fold in a pending direct
 * move, store the new value, count the change, write the Transform, then reapply the children.
 * Screen queries work through the Transform's world placement.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutInputs.hpp"

namespace engine::ui {

GameObject* CreateElement(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

// Looks one level up only. Callers treat a null result as a parent rectangle of zero size at the
// origin.
RectTransform* RectTransform::parentRect() const {
  const GameObject* p = gameObject()->parentObject();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// With anchors 0 and 1 under a parent 400 wide, a sizeDelta of -40 gives 360. Without a parent
// rectangle the size is sizeDelta itself.
Vec2 RectTransform::size() const {
  const std::uint64_t tree = GameObject::treeVersion(), inputs = LayoutInputs::version();
  if (size_.Holds(tree, inputs)) return size_.value;
  const RectTransform* p = parentRect();
  const Vec2 ps = p ? p->size() : Vec2{};
  const Vec2 s{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
  size_.Keep(s, tree, inputs);
  return s;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::PivotPosition() const {
  const RectTransform* p = parentRect();
  const Rect pr = p ? p->rect() : Rect{};
  const Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x, lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
}

Vec2 RectTransform::anchoredPosition() const {
  if (!written_ || driven_) return anchoredPosition_;
  const Vec3 lp = transform()->localPosition();
  return anchoredPosition_ + (Vec2{lp.x, lp.y} - lastWritten_);
}

// Leaves lastWritten_ alone, so Write must follow before the next Fold, or the same move is added
// twice.
void RectTransform::Fold() {
  if (!written_ || driven_) return;
  const Vec3 lp = transform()->localPosition();
  Vec2 folded = anchoredPosition_;
  folded += Vec2{lp.x, lp.y} - lastWritten_;
  LayoutInputs::Set(anchoredPosition_, folded);
}

void RectTransform::Write() {
  if (driven_) return;
  Transform* t = transform();
  const Vec2 p = PivotPosition();
  const Vec3 lp = t->localPosition();
  // Compared before the Transform is overwritten; a pass that moves nothing must not count, or the
  // layout would never settle.
  if (!written_ || !SameValue(lastWritten_, p) || !SameValue(Vec2{lp.x, lp.y}, p)) LayoutInputs::Changed();
  t->SetLocalPosition({p.x, p.y, lp.z});
  lastWritten_ = p;
  written_ = true;
}

bool RectTransform::MovedSinceWritten() const {
  if (!written_ || driven_) return false;
  const Vec3 lp = transform()->localPosition();
  return !SameValue(Vec2{lp.x, lp.y}, lastWritten_);
}

void RectTransform::Apply() {
  Fold();
  Write();
}

void RectTransform::ApplyTree() {
  Apply();
  for (const auto& child : gameObject()->children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyTree();
}

// Children are placed in this rectangle: they move when it changes.
void RectTransform::LayoutChanged() {
  // Write rather than Apply: the setters have already folded.
  Write();
  for (const auto& child : gameObject()->children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyTree();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Fold();
  anchorMin_ = min;
  anchorMax_ = max;
  // Counted before the children are placed, since they read this element's size through the cache
  // keyed by that count.
  LayoutInputs::Changed();
  LayoutChanged();
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  Fold();
  pivot_ = pivot;
  LayoutInputs::Changed();
  LayoutChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  LayoutInputs::Set(anchoredPosition_, p);
  Write();
}

void RectTransform::SetSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  Fold();
  sizeDelta_ = s;
  LayoutInputs::Changed();
  LayoutChanged();
}

// Solves the size formula for sizeDelta: a width of 300 with anchors 0 and 1 under a parent 400
// wide stores -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* p = parentRect();
  const Vec2 ps = p ? p->size() : Vec2{};
  Vec2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - (anchorMax_.x - anchorMin_.x) * ps.x;
  else
    d.y = size - (anchorMax_.y - anchorMin_.y) * ps.y;
  SetSizeDelta(d);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  // Comes before the placement is read; ScreenRect and ScreenCenter get the refresh through this
  // call.
  if (Canvas* c = Canvas::RootOf(gameObject())) c->RefreshIfStale();
  const Placement p = transform()->WorldPlacement();
  const Rect r = rect();
  auto at = [&](float x, float y) { return p.Apply({x, y, 0}).xy(); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

Rect RectTransform::ScreenRect() const {
  const auto c = ScreenCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vec2 v : c) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return transform()->WorldPlacement().ApplyInverse({screen.x, screen.y, 0}).xy();
}

// Tests in the element's own units, so a rotated element is hit on its real shape, not on the box
// of ScreenRect.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Placement p = transform()->WorldPlacement();
  if (p.a * p.d - p.b * p.c == 0) return false;  // scaled to nothing
  return rect().Contains(p.ApplyInverse({screen.x, screen.y, 0}).xy());
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  Transform* t = transform();
  t->SetPosition({screen.x, screen.y, t->position().z});
  Apply();
}

// Opposite corners average to the middle of the rectangle under rotation too, wherever the pivot
// is.
Vec2 RectTransform::ScreenCenter() const {
  const auto c = ScreenCorners();
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace engine::ui
