#pragma once
// The game's fonts (SDL_ttf): "Comic Neue" bold for the game, DejaVu Sans as
// the fallback when it is missing or for FontFace::Fallback. Opened once per
// face, pixel size and outline, and kept.
//
//   TTF_Font* f = engine::Fonts::Get(engine::FontFace::Game, 32, 0);
//
// Process-wide, main thread only; fonts stay open until the program ends.

#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/render/RenderQueue.hpp"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font
struct SDL_Surface;

namespace engine {

class Fonts {
 public:
  // Null when no font file can be opened (one error line).
  static _TTF_Font* Get(FontFace face, int pixelSize, int outline);

  // White text on transparent, lines aligned by `align`, wrapped at
  // `wrapWidth` when it is above 0. Null when there is nothing to draw.
  // The caller frees the surface.
  static SDL_Surface* Render(std::string_view text, FontFace face, int pixelSize, int outline, TextAlign align, int wrapWidth);

  static int PixelSize(float size);
};

}  // namespace engine
