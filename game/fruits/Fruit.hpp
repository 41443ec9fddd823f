#pragma once
// One fruit in a box of the fruit stand. Dragged or tapped, it is sent to
// the basket (the hub's fruitPicked); it wiggles when the list hints at its
// kind. Needs a circle hit area and a ColorObject on its object.
//
//   Fruit* f = Instantiate(fruitTemplate, spot)->GetComponent<Fruit>();
//   f->Init(apple);   // hit radius by size, colour drawn at random
//
// Lives in the fruits scene; listens to the hub's fruitTip while enabled.

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Supermarket_Game {

class SO_ColorableSprites;

class Fruit : public engine::Component,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler,
              public engine::IPointerClickHandler {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  const SO_ColorableSprites* _fruitData = nullptr;
  engine::Vec3 initPosition;

  void Init(const SO_ColorableSprites* fruitData);
  void FruitTip(const SO_ColorableSprites* fruitData);
  static engine::Vec2 ClampIntoScreen(engine::Vec2 p);
  void SetHitArea(bool on);
  void SetSortingLayer(const char* layer);

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Send();
};

}  // namespace Supermarket_Game
