#pragma once
// The welcome pop-up: the chosen character shows the trip's shopping list.
// Shown only while nothing has been bought on this trip; a close button
// puts it away.
//
//   pop->charImage = picture; pop->dizazSprite = ...; pop->GO_ShoppingListItem = lineTemplate;
//
// Lives in the supermarket scene; it must start after the controller, which
// draws the list.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace Supermarket_Game {

class PopWelcome : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> charImage;
  const engine::Sprite* dizazSprite = nullptr;
  const engine::Sprite* rudoSprite = nullptr;
  const engine::Sprite* vireSprite = nullptr;
  const engine::Sprite* ziviSprite = nullptr;
  engine::Ref<engine::GameObject> GO_ShoppingListItem;
  engine::Ref<engine::Transform> list;

  // The close button's handler.
  void Close();

 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
