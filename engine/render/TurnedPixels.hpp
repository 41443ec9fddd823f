#pragma once
// Turns a picture about its centre into a block of output pixels, for the
// software renderer. Its own turned copy makes and frees a surface (often
// two) the size of the copy every time, a page fault per 4 KB, for a glow
// or a walker's limb drawn every frame; this writes into memory the caller
// keeps.
//
//   engine::PixelBox box = engine::TurnedBox(placement, screen);
//   engine::TurnPixels(picture, placement, box, out, outPitch);
//
// Reads and writes only the memory it is given.

#include <cstdint>

namespace engine {

// Pixels 0xAARRGGBB with straight alpha; `pitch` pixels from row to row.
struct PixelsView {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where a picture goes, in output pixels (y down).
struct TurnPlacement {
  float cx = 0, cy = 0;  // centre
  float w = 0, h = 0;    // size before the turn
  float angle = 0;       // degrees clockwise
  bool flipX = false, flipY = false;  // before the turn
  // Filtered between texels (a copy scaled from its raster) or the nearest
  // texel (a copy at its raster's own size, which stays sharp unfiltered).
  bool smooth = false;
};

// The output pixels the turned picture touches, cut to `within`.
PixelBox TurnedBox(const TurnPlacement& p, PixelBox within);

// Fills `box` (`out` points at its top-left pixel) with the turned picture,
// transparent where the picture does not reach, each pixel times `tint`
// (0xAARRGGBB: the copy's alpha and colour).
void TurnPixels(const PixelsView& picture, const TurnPlacement& p, PixelBox box, std::uint32_t* out, int outPitch,
                std::uint32_t tint = 0xFFFFFFFFu);

}  // namespace engine
