/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Value
 * changes go through Set, which cleans the number, stops if nothing changed, moves the visuals and
 * then raises the event if asked. Pointer presses and drags become a fraction of the track, then a
 * value on the same path.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"

namespace engine::ui {
namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::SetRange(float min, float max) {
  if (!(std::isfinite(min) && std::isfinite(max)) || max < min) {
    Log::Warning("Slider '{}': ignoring range {}..{}", name(), min, max);
    return;
  }
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set skips the visuals when the value stays the same, yet its fraction may have moved: 0.5 is
  // halfway in 0..1 but a quarter of the way in 0..2.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::Clean(float v) const {
  // NaN and infinities become the minimum; clamp would let NaN through.
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, min_, max_);
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify && onValueChanged.HasHandlers()) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Equal bounds give 0 instead of a division by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = Vertical(direction_), reversed = Reversed(direction_);
  const int axis = vertical ? 1 : 0;
  auto along = [&](Vec2 v, float x) {
    (axis == 0 ? v.x : v.y) = x;
    return v;
  };
  if (RectTransform* fill = fill_.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // For t = 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25; across the axis it
    // covers the whole parent.
    if (reversed)
      lo = along(lo, 1 - t);
    else
      hi = along(hi, t);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.get()) {
    const float at = reversed ? 1 - t : t;
    handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  const RectTransform* area = nullptr;
  if (const RectTransform* h = handle_.get()) area = h->parentRect();
  if (!area)
    if (const RectTransform* f = fill_.get()) area = f->parentRect();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  const Rect r = area->rect();
  const Vec2 local = area->ScreenToLocal(screen);
  const bool vertical = Vertical(direction_);
  const float extent = vertical ? r.height : r.width;
  if (extent <= 0) return;
  // The rectangle's corner need not be at 0, so it is subtracted first: with x = -50 and width
  // 200, a local x of 0 gives 0.25.
  float t = std::clamp(vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width, 0.0f, 1.0f);
  if (Reversed(direction_)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
