/*
 * Maps scene and character values to fixed text; the returned views point at constants, so they
 * stay valid for the whole run.
 */
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game {

std::string_view SceneName(Scenes scene) {
  switch (scene) {
    case Scenes::splash: return "splash";
    case Scenes::menu: return "menu";
    case Scenes::characters: return "characters";
    case Scenes::supermarket: return "supermarket";
    case Scenes::fruits: return "fruits";
    case Scenes::fruits_weight: return "fruits_weight";
    case Scenes::toys: return "toys";
    case Scenes::cakes: return "cakes";
    case Scenes::bakery: return "bakery";
    case Scenes::products: return "products";
    case Scenes::checkout: return "checkout";
    case Scenes::paytime: return "paytime";
  }
  // Reached only by a value outside the enumerators, such as a cast from 12.
  return "";
}

std::string_view CharacterName(Characters character) {
  switch (character) {
    // The constant LILY holds "Rudo", so the text still matches the value.
    case Characters::rudo: return GlobalConstants::LILY;
    case Characters::vire: return GlobalConstants::VIRE;
    case Characters::zivi: return GlobalConstants::ZIVI;
    // Shares the return below with values outside the enumerators, so the result is never empty.
    case Characters::dizaz: break;
  }
  return GlobalConstants::DIZAZ;
}

}  // namespace Supermarket_Game
