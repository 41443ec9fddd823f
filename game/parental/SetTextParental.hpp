#pragma once
// Writes the grown-ups text named by `textCode` into the text element on its
// object (a plain UI text, else a rich UI text, else a rich world text), in
// the container's language, and again whenever that language changes.
//
//   auto* label = kit::MakeText(panel, "Title", "", ...);
//   label->gameObject()->AddComponent<SetTextParental>()->textCode = "GATE_TITLE";
//
// A text made before the container waits for it; one made after shows its
// text within its first frame. Without a key it shows "Missing".

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/parental/LanguageCode.hpp"

namespace engine::ui {
class RichText;
class Text;
}  // namespace engine::ui

namespace Supermarket_Game {

class WorldRichText;

class SetTextParental : public engine::Component {
 public:
  std::string textCode;
  bool textChanged = false;
  LanguageCode language_ = LanguageCode::EN;
  std::string text_;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();
  void Write(const std::string& text);

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::RichText> rich;
  engine::Ref<WorldRichText> world;
};

}  // namespace Supermarket_Game
