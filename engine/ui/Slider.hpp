#pragma once
// A value between `minValue` and `maxValue` shown by a fill rectangle and a
// handle, and set by pressing or dragging along the slider (also used as a
// plain progress bar). The fill and handle are children whose anchors the
// slider moves; the pointer is read across the rectangle they move in (the
// handle's parent, else the fill's, else the slider's own).
//
//   auto* s = go->AddComponent<engine::ui::Slider>();
//   s->SetFillRect(fill->GetComponent<RectTransform>());
//   s->onValueChanged.Add(this, [this](float v) { ... }, this);
//   s->SetValue(0.4f);
//
// Owned by its game object; fill and handle are weak handles.

#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A range whose maximum is below its minimum is refused with a warning.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); raises onValueChanged when the
  // value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r);

  Event<float> onValueChanged;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine::ui
