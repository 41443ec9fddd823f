#pragma once
// One loaf on a belt. The child drags it; dropped, it tells every bag
// (breadPicked). A bag of its shape close enough takes it; otherwise every bag
// rejects it and, once all have, it glides back to its moving slot.
//
// Made from the scene's loaf template by the controller, dealt to a belt.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"
#include "game/bakery/Shape.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Supermarket_Game {

class SO_ColorableSprites;

class Bread : public engine::Component,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
 public:
  static constexpr int kDragOrderRaise = 30;

  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  const SO_ColorableSprites* _breadData = nullptr;
  Shape::ShapeType shapeType = Shape::ShapeType::CIRCLE;
  engine::Ref<engine::Transform> container;
  int rejectCount = 0;

  void Init(const SO_ColorableSprites* kind, Shape::ShapeType shape);
  void Reject();
  void ReturnAnimation();
  engine::Vec2 ClampIntoScreen(engine::Vec2 world) const;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  engine::Coroutine Return();
  void SetHitArea(bool on);
  engine::CoroutineHandle returning_;
};

}  // namespace Supermarket_Game
