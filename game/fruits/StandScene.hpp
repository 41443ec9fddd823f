#pragma once
// Scene pieces the picking stands share: the list panel with its line
// template, and a picture object whose layers a ColorObject builds.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/math/Vector.hpp"

namespace Supermarket_Game {

struct StandListPanel {
  engine::Transform* panel = nullptr;     // where the lines go, in a row
  engine::GameObject* lineTemplate = nullptr;  // inactive; copy it under `panel`
};

// The paper at the top of the screen with room for three lines.
StandListPanel BuildStandListPanel(engine::Transform* canvas);

// An object with a ColorObject and its untinted layer, a sprite renderer on
// `layer` at `order`; the ColorObject copies that layer for the others.
engine::GameObject* MakeColourPicture(std::string name, engine::Transform* parent, const char* layer, int order);

}  // namespace Supermarket_Game
