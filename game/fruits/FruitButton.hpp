#pragma once
// A fruit button of the scale. It answers only while a bag waits for its
// tag: the right kind prints the tag, a wrong one shakes its head.
//
//   button->Init(apple);   // shows an apple in a random colour
//
// Listens to the hub's BagReadyToTag and PrintTag while enabled.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/PointerHandlers.hpp"

namespace Supermarket_Game {

class ColorObject;
class SO_ColorableSprites;

class FruitButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  const SO_ColorableSprites* _fruitData = nullptr;
  bool clickable = false;
  // The picture on the button; the button itself when unset.
  engine::Ref<ColorObject> picture;

  void Init(const SO_ColorableSprites* fruitData);
  void Clickable() { clickable = true; }
  void NonClicable(const SO_ColorableSprites*) { clickable = false; }
  void OnPointerClick(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Supermarket_Game
