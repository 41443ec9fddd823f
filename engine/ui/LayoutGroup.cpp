/*
 * Places the children of layout groups and works out the size a group needs to hold them. Arrange
 * gathers the children that take part, measures them and gives each an offset from the padded
 * top-left corner, which Place turns into anchors, size and position. preferredSize measures the
 * children without moving them, and a ContentSizeFitter applies that size to its own rectangle
 * after running Arrange.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The first enabled component on `go` that reports a preferred size.
const ILayoutElement* LayoutSource(const GameObject& go) {
  // Component order decides when several could answer; a nested layout group counts as a source
  // too.
  for (const auto& c : go.components())
    if (c && !c->IsDestroying() && c->enabled())
      if (const ILayoutElement* e = ComponentCast<ILayoutElement>(c.get())) return e;
  return nullptr;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // A disabled LayoutElement is treated as absent, so its ignoreLayout no longer takes the child
    // out.
    if (const auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout()) continue;
    out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  Vec2 s = child.size();
  if (const ILayoutElement* e = LayoutSource(*child.gameObject())) {
    const Vec2 p = e->preferredSize();
    // Nothing to report on an axis (an image without a sprite): keep the size.
    if (p.x > 0) s.x = p.x;
    if (p.y > 0) s.y = p.y;
  }
  // Comes last so that explicit sizes override what a component reported. Here 0 is a valid size
  // and only a negative value leaves the axis alone.
  if (const auto* le = child.gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth() >= 0) s.x = le->preferredWidth();
    if (le->preferredHeight() >= 0) s.y = le->preferredHeight();
  }
  return s;
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) const {
  // With both anchors on the parent's top-left corner the size delta is the size itself, and the
  // child no longer stretches with the parent.
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  const Vec2 pivot = child.pivot();
  // Offsets count downwards while y grows upwards, hence the minus signs. Padding 10, offset (0,
  // 20), size (100, 40) and a middle pivot give (60, -50).
  child.SetAnchoredPosition({padding_.left + offset.x + size.x * pivot.x, -(padding_.top + offset.y) - size.y * (1 - pivot.y)});
}

Vec2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child) const {
  const Vec2 current = child.size();
  const Vec2 preferred = PreferredSizeOf(child);
  return {control_[0] ? preferred.x : current.x, control_[1] ? preferred.y : current.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  const RectTransform* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*> kids = LayoutChildren();
  // Also keeps the unsigned size() - 1 and the division by the child count below away from zero
  // children.
  if (kids.empty()) return;
  const Rect r = self->rect();
  const Padding& pad = padding();
  const Vec2 inner{r.width - pad.left - pad.right, r.height - pad.top - pad.bottom};
  const int a = axis_, c = 1 - axis_;
  const float align[2] = {AnchorAcross(childAlignment()), AnchorDown(childAlignment())};

  std::vector<Vec2> sizes;
  float total = spacing_ * static_cast<float>(kids.size() - 1);
  for (const RectTransform* k : kids) {
    Vec2 s = ChildSize(*k);
    // Stretching across needs both flags: a child whose size is not controlled keeps it and is
    // only aligned.
    if (control_[c] && expand_[c]) At(s, c) = At(inner, c);
    total += At(s, a);
    sizes.push_back(s);
  }
  const float free = At(inner, a) - total;
  const float extra = expand_[a] && free > 0 ? free / static_cast<float>(kids.size()) : 0;
  // Two children of 50 with spacing 10 in 150 leave 40 free: at an alignment of 0.5 they start at
  // 20, while expanding starts at 0 and widens each slot by 20. On overflow free is negative, so
  // the excess is shared out by the alignment too.
  float pos = extra > 0 ? 0 : free * align[a];
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    const float slot = At(s, a) + extra;
    // A controlled child fills its slot, which makes the alignment term below zero; any other
    // child is aligned inside the wider slot.
    if (control_[a]) At(s, a) = slot;
    Vec2 offset;
    At(offset, a) = pos + (slot - At(s, a)) * align[a];
    At(offset, c) = (At(inner, c) - At(s, c)) * align[c];
    Place(*kids[i], offset, s);
    pos += slot + spacing_;
  }
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  const std::vector<RectTransform*> kids = LayoutChildren();
  const Padding& pad = padding();
  Vec2 out{pad.left + pad.right, pad.top + pad.bottom};
  float along = kids.empty() ? 0 : spacing_ * static_cast<float>(kids.size() - 1), across = 0;
  for (const RectTransform* k : kids) {
    const Vec2 s = ChildSize(*k);
    along += At(s, axis_);
    across = std::max(across, At(s, 1 - axis_));
  }
  At(out, axis_) += along;
  At(out, 1 - axis_) += across;
  return out;
}

int GridLayoutGroup::Columns(int children) const {
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      return count_;
    case GridConstraint::FixedRowCount:
      // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3 columns.
      return std::max(1, (children + count_ - 1) / count_);
    case GridConstraint::Flexible:
      break;
  }
  const RectTransform* self = gameObject()->GetComponent<RectTransform>();
  const float inner = self ? self->rect().width - padding().left - padding().right : 0;
  const float step = cell_.x + spacing_.x;
  // Without a positive step the division below has no meaning, so all children go in one row.
  if (step <= 0) return std::max(1, children);
  // The last column needs no spacing after it, so one spacing is added to the width: 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra stops rounding error from
  // losing a column that just fits.
  return std::max(1, static_cast<int>(std::floor((inner + spacing_.x + 1e-3f) / step)));
}

void GridLayoutGroup::Arrange() {
  const RectTransform* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*> kids = LayoutChildren();
  if (kids.empty()) return;
  const int n = static_cast<int>(kids.size());
  const int cols = Columns(n), rows = (n + cols - 1) / cols, used = std::min(cols, n);
  const Rect r = self->rect();
  const Vec2 inner{r.width - padding().left - padding().right, r.height - padding().top - padding().bottom};
  // Only the columns in use count, so 2 children in a grid of 5 columns are aligned as a block two
  // cells wide.
  const Vec2 block{static_cast<float>(used) * cell_.x + static_cast<float>(used - 1) * spacing_.x,
                   static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * spacing_.y};
  const Vec2 start{(inner.x - block.x) * AnchorAcross(childAlignment()), (inner.y - block.y) * AnchorDown(childAlignment())};
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    Place(*kids[static_cast<std::size_t>(i)],
          {start.x + static_cast<float>(col) * (cell_.x + spacing_.x), start.y + static_cast<float>(row) * (cell_.y + spacing_.y)}, cell_);
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  const Padding& pad = padding();
  if (n == 0) return {pad.left + pad.right, pad.top + pad.bottom};
  // A flexible grid takes its columns from the rectangle's current width, so the preferred height
  // depends on that width as well.
  const int cols = Columns(n), rows = (n + cols - 1) / cols, used = std::min(cols, n);
  return {pad.left + pad.right + static_cast<float>(used) * cell_.x + static_cast<float>(used - 1) * spacing_.x,
          pad.top + pad.bottom + static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * spacing_.y};
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  const ILayoutElement* source = nullptr;
  // An enabled layout group wins over other sources on the object, even ones listed before it.
  for (LayoutGroup* g : gameObject()->GetComponents<LayoutGroup>())
    if (g->enabled()) {
      // Placed first, so that no child still stretches with the size about
      // to be set from it.
      g->Arrange();
      source = g;
      break;
    }
  if (!source) source = LayoutSource(*gameObject());
  if (!source) return;
  // Both axes are read before either is set, so a new width can change the preferred height only
  // in a later call.
  const Vec2 p = source->preferredSize();
  if (fit_[0] == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, p.x);
  if (fit_[1] == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, p.y);
}

}  // namespace engine::ui
