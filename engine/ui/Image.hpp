#pragma once
// A picture or a plain coloured rectangle filling its RectTransform. A
// filled image shows only `fillAmount` of itself, from one side: the usual
// progress bar.
//
//   auto* bar = engine::ui::CreateElement("Fill", panel)->AddComponent<engine::ui::Image>();
//   bar->SetSprite(engine::Sprites::Find("progress_fill"));
//   bar->SetType(engine::ui::ImageType::Filled);
//   bar->SetFillAmount(0.25f);
//
// Owned by its game object; sprites live for the whole run.

#include <cstdint>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInputs.hpp"

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical };

class Image final : public Graphic, public ILayoutElement {
 public:
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { LayoutInputs::Set(sprite_, sprite); }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin == 1 ? 1 : 0; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Fits the picture inside the rectangle keeping its proportions.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Makes the rectangle the sprite's size in pixels.
  void SetNativeSize();
  Vec2 preferredSize() const override;
  void Draw(RenderQueue& queue) const override;

 private:
  const Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
