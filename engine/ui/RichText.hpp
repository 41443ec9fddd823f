#pragma once
// A label with markup (see RichTextMarkup): coloured and sized runs, and
// links that open on click. While the pointer rests on a link, the link can
// take a hover tint; its own colours come back when the pointer leaves.
// Markup that is not well formed is shown as text.
//
//   auto* t = engine::ui::CreateElement("Privacy", panel)->AddComponent<engine::ui::RichText>();
//   t->SetText("Read our <link=\"https://example.org/privacy\">privacy policy</link>");
//   t->SetLinkHoverColor(engine::Color::FromBytes(0, 160, 255));
//   engine::ui::RichText::SetUrlOpener([](const std::string& url) { /* platform */ });
//
// Bold and italic are read but drawn in the label's face. Owned by its game
// object; the URL opener is process-wide and set once by the platform layer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RichTextMarkup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextProperties.hpp"

namespace engine::ui {

class RichText final : public Graphic,
                       public ILayoutElement,
                       public IPointerClickHandler,
                       public IPointerMoveHandler,
                       public IPointerExitHandler,
                       public TextProperties {
 public:
  RichText() : Graphic(true) {}

  const std::string& text() const { return text_; }
  void SetText(std::string markup);
  std::optional<Color> linkHoverColor() const { return hoverColor_; }
  void SetLinkHoverColor(std::optional<Color> c) { hoverColor_ = c; }

  const RichTextDocument& document() const { return doc_; }
  // The link under a screen point, or -1.
  int LinkAt(Vec2 screen) const;
  int hoveredLink() const { return hovered_; }

  // Raised with the address of a clicked link, before it is opened.
  Event<std::string> linkClicked;
  using UrlOpener = std::function<void(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);

  // A run of one style on one line, in the element's own units.
  struct Piece {
    std::string text;
    Rect rect;
    float size = 0;
    std::optional<Color> color;
    bool underline = false;
    int link = -1;
  };
  const std::vector<Piece>& pieces() const;

  Vec2 preferredSize() const override;
  void Draw(RenderQueue& queue) const override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerMove(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 private:
  void Layout() const;

  std::string text_;
  RichTextDocument doc_;
  std::optional<Color> hoverColor_;
  int hovered_ = -1;

  // The layout is kept until what it was made from changes.
  struct Key {
    std::string text;
    float size = 0, width = 0, height = 0, x = 0, y = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    FontFace font = FontFace::Game;
    bool operator==(const Key&) const = default;
  };
  mutable std::optional<Key> laidOut_;
  mutable std::vector<Piece> pieces_;
  mutable Vec2 block_;
};

}  // namespace engine::ui
