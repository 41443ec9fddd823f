/*
 * Draws a sprite or a plain rectangle as a single quad. A filled image cuts the rectangle and the
 * texture coordinates by the same fraction, so the picture is cropped and not squeezed.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// Clamping alone would let NaN through; infinity also ends up as 0, not 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

Vec2 Image::preferredSize() const { return sprite_ ? sprite_->size() : Vec2{}; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  rt->SetSizeWithCurrentAnchors(0, sprite_->size().x);
  rt->SetSizeWithCurrentAnchors(1, sprite_->size().y);
}

void Image::Draw(RenderQueue& queue) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (preserveAspect_ && sprite_ && sprite_->size().x > 0 && sprite_->size().y > 0 && r.width > 0 && r.height > 0) {
    // The smaller ratio fits both axes: a 100x50 sprite in a 200x200 rectangle gets k = 2 and a
    // centred 200x100.
    const float k = std::min(r.width / sprite_->size().x, r.height / sprite_->size().y);
    const Vec2 s = sprite_->size() * k;
    r = {r.center().x - s.x * 0.5f, r.center().y - s.y * 0.5f, s.x, s.y};
  }
  Rect uv{0, 0, 1, 1};
  if (type_ == ImageType::Filled) {
    const float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
      if (fillOrigin_ == 1) {
        // Has to precede the cut in width, as xMax must still be the full right edge: width 200 at
        // 0.25 starts 150 in.
        r.x = r.xMax() - r.width * f;
        uv.x = 1 - f;
      }
      r.width *= f;
      uv.width = f;
    } else {
      if (fillOrigin_ == 1) {
        r.y = r.yMax() - r.height * f;
        uv.y = 1 - f;
      }
      r.height *= f;
      uv.height = f;
    }
  }
  SubmitQuad(queue, r, sprite_, uv, drawColor());
}

}  // namespace engine::ui
