// Colour palettes read from sprite names ("apple#ff0000_00ff00").

#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

// Each colour needs at least one byte of the name, so the byte count bounds the palette. The
// single-colour parser is run just to catch a crash.
SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto name = sm_fuzz::Text(data, size);
  const auto palette = Supermarket_Game::PaletteOf(name);
  if (palette) {
    SM_FUZZ_CHECK(!palette->empty());
    SM_FUZZ_CHECK(palette->size() <= size);
  }
  (void)Supermarket_Game::ColorObject::GetColorFromString(name);
}
