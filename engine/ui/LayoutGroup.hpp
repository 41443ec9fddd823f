#pragma once
// Automatic placement of the active children of a UI element: in a row
// (HorizontalLayoutGroup), a column (VerticalLayoutGroup) or a grid of equal
// cells (GridLayoutGroup), inside the element's rectangle less `padding`,
// with `spacing` between children and the whole block placed by
// `childAlignment`. The canvas runs the groups at every layout pass.
//
//   auto* row = panel->AddComponent<engine::ui::HorizontalLayoutGroup>();
//   row->SetSpacing(12);
//   row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
//
// Row and column: a child keeps its size unless the group controls that
// axis, which gives it its preferred size (LayoutElement, else what the
// element reports, else its current size). Force-expand shares the space
// left over among the children: they grow when the size is controlled,
// otherwise their slots grow and each child sits in its slot by the
// alignment. The grid gives every child the cell size.
// Children are anchored at the group's top-left corner.
//
// Owned by their game objects.

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInputs.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides what a layout group sees of one child.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout() const { return ignore_; }
  void SetIgnoreLayout(bool on) { LayoutInputs::Set(ignore_, on); }
  // Below zero: not set.
  float preferredWidth() const { return width_; }
  float preferredHeight() const { return height_; }
  void SetPreferredSize(float width, float height) {
    LayoutInputs::Set(width_, width);
    LayoutInputs::Set(height_, height);
  }

 private:
  bool ignore_ = false;
  float width_ = -1, height_ = -1;
};

class LayoutGroup : public Component, public ILayoutElement {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(Padding p) { LayoutInputs::Set(padding_, p); }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { LayoutInputs::Set(alignment_, a); }

  // Places the children now.
  virtual void Arrange() = 0;

  // The children that take part, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  static Vec2 PreferredSizeOf(const RectTransform& child);

 protected:
  // Puts a child's rectangle at `offset` from the top-left of the inner
  // area (x right, y down), with the given size.
  void Place(RectTransform& child, Vec2 offset, Vec2 size) const;

 private:
  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { LayoutInputs::Set(spacing_, s); }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlSize(bool width, bool height) {
    LayoutInputs::Set(control_[0], width);
    LayoutInputs::Set(control_[1], height);
  }
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpand(bool width, bool height) {
    LayoutInputs::Set(expand_[0], width);
    LayoutInputs::Set(expand_[1], height);
  }

  void Arrange() override;
  Vec2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

 private:
  Vec2 ChildSize(const RectTransform& child) const;

  int axis_;  // 0: a row, 1: a column
  float spacing_ = 0;
  bool control_[2] = {false, false};
  bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Fills rows from the top-left, left to right.
class GridLayoutGroup final : public LayoutGroup {
 public:
  Vec2 cellSize() const { return cell_; }
  void SetCellSize(Vec2 s) { LayoutInputs::Set(cell_, s); }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 s) { LayoutInputs::Set(spacing_, s); }
  GridConstraint constraint() const { return constraint_; }
  int constraintCount() const { return count_; }
  // Counts below 1 are taken as 1.
  void SetConstraint(GridConstraint c, int count = 2) {
    LayoutInputs::Set(constraint_, c);
    LayoutInputs::Set(count_, count < 1 ? 1 : count);
  }

  void Arrange() override;
  Vec2 preferredSize() const override;

 private:
  int Columns(int children) const;

  Vec2 cell_{100, 100};
  Vec2 spacing_;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int count_ = 2;
};

enum class FitMode : std::uint8_t { Unconstrained, PreferredSize };

// Sizes its element to the preferred size of what is on it: a layout group's
// content, or a text.
class ContentSizeFitter final : public Component {
 public:
  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetFit(FitMode horizontal, FitMode vertical) {
    LayoutInputs::Set(fit_[0], horizontal);
    LayoutInputs::Set(fit_[1], vertical);
  }
  void Fit();

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
