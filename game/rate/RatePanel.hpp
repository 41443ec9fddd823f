#pragma once
// The rating prompts as the menu has them: the store's review flow (kept for
// the run), the rating controller, and the rating panel on a canvas of its
// own over the menu, hidden until the controller offers it.
//
//   BuildRatePrompts();   // in the menu's builder, after the grown-ups area
//
// The panel's texts come from the grown-ups table.

namespace Supermarket_Game {

class RateController;

RateController* BuildRatePrompts();

}  // namespace Supermarket_Game
