#pragma once
// A plastic bag of one picked kind on the scale. It shows one, two or three
// fruits, waits for its price tag (the tag's spot pulses while a tag is
// carried) and, once tagged, can be dragged into the basket.
//
//   bag->Init(apple, 3);   // the three-fruit bag, three apples inside
//
// A stand behaviour: stripped when the bag goes to the checkout, so only the
// bag in play answers the hub.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/tween/Tween.hpp"
#include "game/framework/IRemovableComponent.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class FruitBag : public engine::Component,
                 public IRemovableComponent,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  engine::Ref<engine::GameObject> Fruit;
  engine::Ref<engine::Transform> Fruit1Placeholder, Fruit2Placeholder, Fruit3Placeholder;
  engine::Ref<engine::Transform> tagPlaceholder;

  void Init(const SO_ColorableSprites* fruitData, std::int32_t quantity);
  void TagPrinted();
  void TagPicked();
  void TagDropped(engine::Transform* tag);
  void TagSticked();

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopPulse();
  engine::Tween pulse_;
};

}  // namespace Supermarket_Game
