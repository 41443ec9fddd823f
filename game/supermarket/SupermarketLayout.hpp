#pragma once
// Where things stand in the supermarket, in world units (13 across the
// screen). Shared by the scene and the bot that walks it.

namespace Supermarket_Game::market_layout {

// Fruit, toys, bakery, cakes, products, checkout, left to right. Every stand
// a child can come back from lies inside the camera's scroll range, so the
// return view can be scrolled from at once.
inline constexpr float kStandX[6] = {-3.0f, 1.5f, 6.0f, 10.5f, 15.0f, 19.6f};
inline constexpr float kStandY = -2.35f;
// The right end of the camera's travel: the checkout in full view.
inline constexpr float kClamp = 17.6f;
inline constexpr float kWorldLeft = -10.0f;
inline constexpr float kWorldRight = 25.0f;

// The character, relative to the camera, a little left of the middle so
// the cart in front of it stays in view.
inline constexpr float kWalkerX = -1.7f;
inline constexpr float kWalkerY = -2.72f;
inline constexpr float kWalkerScale = 0.62f;
inline constexpr float kCartOffset = 2.55f;
inline constexpr float kCartY = -1.22f;
inline constexpr float kBubbleY = -0.6f;

inline constexpr float kLineSize = 110;

}  // namespace Supermarket_Game::market_layout
