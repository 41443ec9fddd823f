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

#include <cstdint>
#include <string>

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0, 0.5 or 1 across (left to right) and down (top to bottom).
float AnchorAcross(TextAnchor a);
float AnchorDown(TextAnchor a);

class Text final : public Graphic, public ILayoutElement {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 1 ? size : 1; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // Wraps words at the rectangle's width; otherwise lines run over it.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  FontFace font() const { return font_; }
  void SetFont(FontFace f) { font_ = f; }
  float outline() const { return outline_; }
  void SetOutline(float pixels, Color color = Color::Black());

  // The text's size in canvas units (wrapped at the rectangle's width).
  Vec2 preferredSize() const override;
  void Draw(RenderQueue& queue) const override;

 private:
  std::string text_;
  float fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  FontFace font_ = FontFace::Game;
  float outline_ = 0;
  Color outlineColor_ = Color::Black();
};

}  // namespace engine::ui
