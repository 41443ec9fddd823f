#pragma once
// The grown-ups area as the menu shows it: a button in the menu's top-left
// corner, and the area itself on a canvas of its own over the menu (the
// gate, the menu of links, the rating question), closed until the button is
// pressed. Also the texts container the area and the rating panel read.
//
//   BuildGrownUpsArea(menuCanvas);
//
// Built into the current scene; everything dies with it.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Supermarket_Game {

class ParentalController;

// Where the menu corner's buttons go: the grown-ups button first; the
// consent button belongs beside it, one slot to the right.
inline constexpr float kGrownUpsButtonSide = 110;
inline constexpr float kGrownUpsButtonMargin = 24;

// The language chooser's labels: each language by its own name.
std::string LanguageLabel(int language);

ParentalController* BuildGrownUpsArea(engine::Transform* menuCanvas);

// A UI text whose words come from the grown-ups table.
engine::GameObject* MakeTableText(engine::Transform* parent, std::string name, std::string key, float x, float y,
                                  float width, float height, float fontSize, bool onColour = false);

}  // namespace Supermarket_Game
