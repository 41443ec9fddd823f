#pragma once
// The price tag the scale prints. It slides out of the printer (seen only
// through the printer's opening) and is dragged onto the bag.
//
//   tag->Init(apple);   // the tag shows the fruit it prices
//
// Lives in the weighing scene; a stuck tag goes with its bag.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Supermarket_Game {

class ColorObject;
class SO_ColorableSprites;

class FruitTag : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  // The fruit on the tag; the tag itself when unset.
  engine::Ref<ColorObject> picture;

  void Init(const SO_ColorableSprites* fruitData);
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
};

}  // namespace Supermarket_Game
