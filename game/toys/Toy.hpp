#pragma once
// One toy on the toy stand's table. Dragged or tapped, it is sent once
// (the hub's fruitPicked): its hit area never comes back.
//
//   toy->Init(duck);   // colour drawn at random
//
// A stand behaviour: stripped when the toy goes to the checkout.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"
#include "game/framework/IRemovableComponent.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Supermarket_Game {

class SO_ColorableSprites;

class Toy : public engine::Component,
            public IRemovableComponent,
            public engine::IBeginDragHandler,
            public engine::IDragHandler,
            public engine::IEndDragHandler,
            public engine::IPointerClickHandler {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  const SO_ColorableSprites* _toyData = nullptr;

  void Init(const SO_ColorableSprites* toyData);
  static engine::Vec2 ClampIntoScreen(engine::Vec2 p);
  void SetSortingLayer(const char* layer);

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 private:
  void DisableHitArea();
  void Send();
};

}  // namespace Supermarket_Game
