/*
 * Measures one string and queues it for drawing inside its rectangle. Draw picks the alignment
 * point in local coordinates, places it in the world, and scales font, wrap width and outline by
 * the frame of the same placement. Nothing is queued for an empty string, a fully transparent
 * colour, or a size under 1 after scaling.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// MiddleRight is 5: 5 % 3 = 2 gives 1 across, and 5 / 3 = 1 gives 0.5 down.
float AnchorAcross(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AnchorDown(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;  // anchors go by rows of three
  return static_cast<float>(row) * 0.5f;
}

void Text::SetOutline(float pixels, Color color) {
  outline_ = pixels > 0 ? pixels : 0;
  outlineColor_ = color;
}

Vec2 Text::preferredSize() const {
  const RectTransform* rt = rectTransform();
  const float wrapAt = wrap_ && rt ? rt->rect().width : 0;
  return MeasureText(text_, fontSize_, font_, wrapAt > 0 ? wrapAt : 0);
}

void Text::Draw(RenderQueue& queue) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const Color c = drawColor();
  if (c.a <= 0) return;
  const Rect r = rt->rect();
  // Anchors count downwards while the rectangle's y grows upwards, so the upper row (0 down)
  // becomes ay = 1.
  const float ax = AnchorAcross(alignment_), ay = 1 - AnchorDown(alignment_);
  const Placement world = transform()->WorldPlacement();
  const Vec3 at = world.Apply({r.x + r.width * ax, r.y + r.height * ay, 0});
  const ScreenFrame f = FrameAt(world);
  ScreenText t;
  t.text = text_;
  t.position = at.xy();
  t.size = fontSize_ * f.scaleY;
  t.color = c;
  t.align = ax == 0 ? TextAlign::Left : ax == 1 ? TextAlign::Right : TextAlign::Center;
  t.pivot = {ax, ay};
  t.maxWidth = wrap_ ? r.width * f.scaleX : 0;
  t.rotation = f.rotation;
  t.outline = outline_ * f.scaleY;
  t.outlineColor = outlineColor_;
  t.outlineColor.a *= c.a;
  t.font = font_;
  if (t.size < 1) return;
  queue.Text(std::move(t));
}

}  // namespace engine::ui
