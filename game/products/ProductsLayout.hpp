#pragma once
// Where things stand in the product aisle, in world units (13 across the
// screen). Shared by the scene and the bot that plays it.

namespace Supermarket_Game::aisle_layout {

// The shelf slots: one cell each, side by side from the grid's corner.
inline constexpr float kGridX = -1.5f;
inline constexpr float kGridY = -2.25f;
inline constexpr float kCellWidth = 1.15f;
inline constexpr float kCellGap = 0.05f;
inline constexpr float kShelfHeight = 4.2f;
// The boards products stand on, from the slot's foot.
inline constexpr float kBoards[3] = {0.25f, 1.55f, 2.85f};
// Small products stand two high on a board.
inline constexpr float kStackStep = 0.55f;

// The character and the cart ride with the camera, low on the left.
inline constexpr float kWalkerX = -4.9f;
inline constexpr float kWalkerY = -3.02f;
inline constexpr float kWalkerScale = 0.5f;
inline constexpr float kCartOffset = 2.55f;
inline constexpr float kCartY = -1.22f;

// Products the bot may tap: in view, and not hidden by the bars on top.
inline constexpr float kTapMargin = 0.6f;

}  // namespace Supermarket_Game::aisle_layout
