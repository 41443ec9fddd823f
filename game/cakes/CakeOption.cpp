/*
 * Gives a freshly made piece its look and its data, copied from the option that made it. The
 * shop's current step decides which fields are read, so Init has to run before the shop moves on.
 * The shop later reads _cake from the piece to learn which cake was chosen.
 */
#include "game/cakes/CakeOption.hpp"

#include "game/cakes/CakeData.hpp"
#include "game/cakes/CakeOptionImage.hpp"
#include "game/cakes/CakesController.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"

namespace Supermarket_Game {

void CakeOption::Init(const CakeOptionImage* option) {
  const CakesController* c = CakesController::current.get();
  auto* colour = gameObject()->GetComponent<ColorObject>();
  if (!c || !option || !colour) return;
  switch (c->currentState) {
    case CakesController::State::Base:
      _cake = option->_cake;
      if (_cake) colour->Inicialization(_cake->cakeBase, -1);
      break;
    case CakesController::State::Color:
      _colors = option->_colors;
      colour->Inicialization(option->_colorableSprites, -1);
      // The colours go on after the sprites are set up, as they paint the layers made there.
      if (_colors) colour->PaintLayers(_colors->colors);
      break;
    case CakesController::State::Decoration:
    case CakesController::State::Box: colour->Inicialization(option->_colorableSprites, -1); break;
    case CakesController::State::End: break;
  }
}

}  // namespace Supermarket_Game
