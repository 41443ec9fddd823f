/*
 * Draws one fruit picture through the ColorObject on its own object, and switches that whole
 * object off once the fruit is picked.
 */
#include "game/fruits/FruitImage.hpp"

#include "engine/log/Log.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"

namespace Supermarket_Game {

void FruitImage::Init(const SO_ColorableSprites* fruitData) {
  _fruitData = fruitData;
  auto* colour = gameObject()->GetComponent<ColorObject>();
  if (!colour) {
    // _fruitData stays set here; only the drawing is skipped.
    engine::Log::Warning("Fruit picture '{}' has no ColorObject to draw with", gameObject()->name());
    return;
  }
  colour->Inicialization(fruitData, -1);
}

void FruitImage::SetPicked() { gameObject()->SetActive(false); }

}  // namespace Supermarket_Game
