#pragma once
// The cross-promotion button as the menu shows it: a picture in the
// bottom-right corner of a canvas, on the pavement clear of the sky's sun and
// of the play button, that opens the promoted link. The top corners stay free
// for the grown-ups' buttons.
//
//   CreateCrossPromoButton(menuCanvas->transform());
//
// The element belongs to `parent` and dies with it.

namespace engine {
class Transform;
}

namespace Supermarket_Game {

class RemoteButton;

// Size and margin in canvas units (a 1280x720 reference layout).
inline constexpr float kCrossPromoButtonSide = 150;
inline constexpr float kCrossPromoButtonMargin = 24;

RemoteButton* CreateCrossPromoButton(engine::Transform* parent);

}  // namespace Supermarket_Game
