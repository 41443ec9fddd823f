#pragma once
// A rich text that stands in the world: it follows its object as the main
// camera sees it, drawn by a rich UI text on a shared canvas under the rest
// of the UI.
//
//   auto* sign = engine::GameObject::Create("Sign")->AddComponent<WorldRichText>();
//   sign->SetText("<color=#FF0000>Open</color>");
//
// The label belongs to the scene's "WorldTexts" canvas; it hides when this
// component is disabled and goes when it is destroyed.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {
class RichText;
}

namespace Supermarket_Game {

class WorldRichText : public engine::Component {
 public:
  float fontSize = 36;
  engine::Vec2 size{400, 120};

  const std::string& text() const { return text_; }
  void SetText(std::string markup);
  engine::ui::RichText* label() const { return label_.get(); }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Place();

  std::string text_;
  engine::Ref<engine::ui::RichText> label_;
};

}  // namespace Supermarket_Game
