#pragma once
// Where an object shows on the screen, for scripted taps by name.
//
//   std::optional<engine::Vec2> p = engine::ScreenCenterOf(*engine::GameObject::Find("Play"));
//
// UI elements answer for themselves (IScreenLocatable); world objects answer
// through the main camera with the centre of their hit area, else of their
// sprite, else their position.

#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class IScreenLocatable {
 public:
  virtual ~IScreenLocatable() = default;
  virtual Vec2 ScreenCenter() const = 0;
};

// Null when the object is a world object and there is no camera.
std::optional<Vec2> ScreenCenterOf(const GameObject& object);

}  // namespace engine
