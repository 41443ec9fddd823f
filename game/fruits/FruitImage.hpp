#pragma once
// One picture of a fruit or toy inside a stand's list line. Needs a
// ColorObject on the same object, which draws the picture's layers.
//
//   image->Init(appleData);   // layers built, colour drawn at random
//   image->SetPicked();       // counted off: the picture goes
//
// Owned by its game object; the data asset outlives it.

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class FruitImage : public engine::Component {
 public:
  const SO_ColorableSprites* _fruitData = nullptr;

  void Init(const SO_ColorableSprites* fruitData);
  void SetPicked();
};

}  // namespace Supermarket_Game
