#pragma once
// What every kind of label has: font size, alignment in its rectangle, word
// wrapping and face. Text and RichText take them from here.

#include <cstdint>

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/LayoutInputs.hpp"

namespace engine::ui {

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// 0, 0.5 or 1 across (left to right) and down (top to bottom).
float AnchorAcross(TextAnchor a);
float AnchorDown(TextAnchor a);

class TextProperties {
 public:
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { LayoutInputs::Set(fontSize_, size > 1 ? size : 1); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { LayoutInputs::Set(alignment_, a); }
  // Wraps words at the rectangle's width; otherwise lines run over it.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { LayoutInputs::Set(wrap_, on); }
  FontFace font() const { return font_; }
  void SetFont(FontFace f) { LayoutInputs::Set(font_, f); }

 protected:
  float fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  FontFace font_ = FontFace::Game;
};

}  // namespace engine::ui
