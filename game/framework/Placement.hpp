#pragma once
// Small placement components. Each acts once on its first frame and offers
// the same operation for a later call.

#include "engine/core/Component.hpp"
#include "game/framework/IRemovableComponent.hpp"

namespace Supermarket_Game {

// Puts z at y, so lower objects are drawn in front of higher ones. A stand's
// own behaviour: stripped from bought items.
class ZPosByYPos : public engine::Component, public IRemovableComponent {
 public:
  void SetNewPos();

 protected:
  void Start() override { SetNewPos(); }
};

// Moves the object to the main camera's bottom-left corner, keeping its z.
class LevelOffset : public engine::Component {
 public:
  void AdjustLevePosition();

 protected:
  void Start() override { AdjustLevePosition(); }
};

// Sizes the camera on its own object so exactly `sceneWidth` world units are
// visible across the screen.
class MatchWidth : public engine::Component {
 public:
  float sceneWidth = 13.0f;
  void AdjustCamera();

 protected:
  void Start() override { AdjustCamera(); }
};

}  // namespace Supermarket_Game
