#pragma once
// A label: one string drawn in its RectTransform with a font size, colour,
// alignment and word wrapping at the rectangle's width. Texts let the pointer
// through unless made raycast targets.
//
//   auto* label = engine::ui::CreateElement("Price", panel)->AddComponent<engine::ui::Text>();
//   label->SetText("14");
//   label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
//
// Owned by its game object.

#include <string>

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextProperties.hpp"

namespace engine::ui {

class Text final : public Graphic, public ILayoutElement, public TextProperties {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { LayoutInputs::Set(text_, std::move(text)); }
  float outline() const { return outline_; }
  void SetOutline(float pixels, Color color = Color::Black());

  // The text's size in canvas units (wrapped at the rectangle's width).
  Vec2 preferredSize() const override;
  void Draw(RenderQueue& queue) const override;

 private:
  std::string text_;
  float outline_ = 0;
  Color outlineColor_ = Color::Black();
};

}  // namespace engine::ui
