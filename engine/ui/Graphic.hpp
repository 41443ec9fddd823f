#pragma once
// Base of everything a canvas draws (images, texts). A graphic fills its
// RectTransform; `color` tints it, and a raycast target catches the pointer
// for its object (the event then bubbles to the nearest handler above).
//
//   class Frame : public engine::ui::Graphic {
//     void Draw(RenderQueue& q) const override { SubmitQuad(q, rectTransform()->rect(), nullptr, {0, 0, 1, 1}, drawColor()); }
//   };
//
// Owned by its game object. A RectTransform is added when the graphic wakes
// if the object has none.

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/ui/LayoutInputs.hpp"

namespace engine {
class RenderQueue;
class Sprite;
struct Placement;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// How a placement turns and scales: what screen quads and texts need.
struct ScreenFrame {
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees counter-clockwise
  bool mirrored = false;
};
ScreenFrame FrameOf(const Placement& world);
ScreenFrame FrameOf(const Transform& transform);

// Something layout groups and size fitters can ask for its natural size.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual Vec2 preferredSize() const = 0;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;

  // Set by buttons and sliders to show their state; multiplies `color`.
  Color transitionTint() const { return tint_; }
  void SetTransitionTint(Color c) { tint_ = c; }
  // What is drawn: colour, transition tint and the alpha of canvas groups.
  Color drawColor() const;

  // Whether `screen` falls on the graphic (its whole rectangle by default).
  virtual bool HitTest(Vec2 screen) const;
  // Submits the graphic; the canvas calls it in draw order.
  virtual void Draw(RenderQueue& queue) const = 0;

 protected:
  explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}
  void Awake() override;
  // A part of the element, in its own units, as a screen quad: it follows
  // the element's rotation, scale and mirroring.
  void SubmitQuad(RenderQueue& queue, Rect local, const Sprite* sprite, Rect uv, Color color) const;
  // The alpha of the canvas groups over the graphic: handed down by the
  // canvas while it draws, worked out from the tree otherwise.
  float groupAlpha() const;
  // FrameOf the world placement, kept while the placement's axes hold:
  // most graphics are drawn frame after frame without turning or scaling.
  ScreenFrame FrameAt(const Placement& world) const;

 private:
  friend class Canvas;
  mutable float drawnGroupAlpha_ = -1;  // set only during the canvas's Draw
  mutable KeptWhileUnchanged<RectTransform*> rectTransform_;  // the other counter unused
  struct KeptFrame {
    float axes[4] = {};
    ScreenFrame frame;
    bool valid = false;
  };
  mutable KeptFrame frame_;
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_;
};


}  // namespace engine::ui
