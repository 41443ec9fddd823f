#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta (the usual UI model):
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position  = lerp(anchorMin, anchorMax, pivot) in the parent's rect
//                     + anchoredPosition
// Rotation and scale are the object's Transform (localRotation, localScale).
//
//   auto* rt = engine::ui::CreateElement("Play", canvas->transform())->GetComponent<RectTransform>();
//   rt->SetAnchoredPosition({0, -120});
//   rt->SetSizeDelta({240, 90});
//
// The Transform's local position follows the rectangle: it is rewritten
// whenever the rectangle changes and at every layout pass of the canvas.
// Moving the Transform directly also works: the move is folded into the
// anchored position at the next pass (a direct move is itself a reason for
// the canvas to run one). Under a canvas, world units are
// pixels of the logical screen, so Transform positions are screen points.
//
// Owned by its game object; one per UI element.

#include <array>

#include "engine/core/Component.hpp"
#include "engine/input/ScreenLocator.hpp"
#include "engine/ui/LayoutInputs.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {

class RectTransform final : public Component, public IScreenLocatable {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  // Sets the size along x (axis 0) or y (axis 1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // In the element's own units, the pivot at the origin.
  Rect rect() const;
  Vec2 size() const;
  RectTransform* parentRect() const;

  // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners() const;
  Rect ScreenRect() const;  // box around the corners
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in the element's own units (pivot at the origin).
  Vec2 ScreenToLocal(Vec2 screen) const;
  // Moves the element so that its pivot lies on `screen`.
  void SetScreenPosition(Vec2 screen);
  Vec2 ScreenCenter() const override;

  // Folds a direct Transform move into the anchored position and rewrites
  // the Transform from the rectangle. The canvas calls it every pass.
  void Apply();

 private:
  friend class Canvas;
  void Fold();
  void Write();
  // The Transform was moved directly since the rectangle last placed it.
  bool MovedSinceWritten() const;
  void ApplyTree();
  void LayoutChanged();
  Vec2 PivotPosition() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  Vec2 lastWritten_;
  bool written_ = false;
  bool driven_ = false;  // a root canvas places itself
  // Sizes are asked for many times a frame (every graphic drawn, every
  // child placed) and climb to the canvas each time.
  mutable KeptWhileUnchanged<Vec2> size_;
};

// A new game object with a RectTransform, under `parent` (a canvas or
// another element).
GameObject* CreateElement(std::string name, Transform* parent);

}  // namespace engine::ui
