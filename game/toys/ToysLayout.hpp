#pragma once
// Where things stand in the toy stand, in world units (13 across the
// screen). Shared by the scene and the bot that plays it.

#include "engine/math/Vector.hpp"

namespace Supermarket_Game::toys_layout {

inline constexpr engine::Vec3 kTable{-1.6f, -0.75f, 0};
inline constexpr engine::Vec3 kBasket{4.4f, -2.05f, 0};

}  // namespace Supermarket_Game::toys_layout
