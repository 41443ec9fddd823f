#pragma once
// Where things stand in the fruit stand's two scenes, in world units (13
// across the screen). Shared by the scenes and the bot that plays them.

#include "engine/math/Vector.hpp"

namespace Supermarket_Game::fruits_layout {

// Two shelves of three boxes, the basket on the floor to the right.
inline constexpr engine::Vec3 kBoxes[6] = {{-4.5f, 0.45f, 0}, {-2.0f, 0.45f, 0}, {0.5f, 0.45f, 0},
                                           {-4.5f, -1.85f, 0}, {-2.0f, -1.85f, 0}, {0.5f, -1.85f, 0}};
inline constexpr engine::Vec3 kBasket{4.3f, -2.15f, 0};

// The weighing: the scale in the middle, its printer on the right, the
// basket to the left.
inline constexpr engine::Vec3 kScale{0.9f, -1.3f, 0};
inline constexpr engine::Vec3 kBagStart{9.0f, -0.1f, 0};
inline constexpr engine::Vec3 kBagEnd{0.9f, -0.25f, 0};
inline constexpr engine::Vec3 kPrinter{4.6f, 0.9f, 0};
inline constexpr engine::Vec3 kTagStart{4.6f, 0.85f, 0};
inline constexpr engine::Vec3 kTagEnd{4.6f, -0.05f, 0};
inline constexpr engine::Vec3 kTagRest{4.6f, -0.6f, 0};
inline constexpr engine::Vec3 kWeighBasket{-4.4f, -2.0f, 0};

}  // namespace Supermarket_Game::fruits_layout
