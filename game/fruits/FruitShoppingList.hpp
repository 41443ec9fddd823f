#pragma once
// Marks the panel that holds a stand's own list lines.

#include "engine/core/Component.hpp"

namespace Supermarket_Game {

class FruitShoppingList : public engine::Component {};

}  // namespace Supermarket_Game
