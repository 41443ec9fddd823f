/*
 * Turns a sprite's description into world-unit bounds and into pixels. Pixels come from memory if
 * the sprite has them, otherwise from the cached SVG document, and a checker stands in once
 * drawing has failed.
 */
#include "engine/render/Sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.hpp"
#include "engine/render/SvgCache.hpp"

namespace engine {

Sprite::Sprite(Desc desc) : d_(std::move(desc)) {}

Rect Sprite::bounds() const {
  const float w = d_.size.x / d_.pixelsPerUnit, h = d_.size.y / d_.pixelsPerUnit;
  // A 200 x 100 sprite at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
  return {-d_.pivot.x * w, -d_.pivot.y * h, w, h};
}

Image Sprite::Rasterise(float scale) const {
  // Written as a negation so that NaN is caught as well.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  return Rasterise(std::max(1, static_cast<int>(std::lround(d_.size.x * scale))),
                   std::max(1, static_cast<int>(std::lround(d_.size.y * scale))));
}

Image Sprite::Rasterise(int width, int height) const {
  if (d_.pixels) return *d_.pixels;
  if (!placeholder_) {
    std::string error;
    if (const SvgDocument* doc = SvgCache::Get(d_.file, error)) {
      if (doc->HasElement(d_.element)) {
        Image img = doc->Rasterise(d_.element, width, height, error);
        if (!img.empty()) return img;
      } else {
        error = "no element with id '" + d_.element + "'";
      }
    }
    Log::Error("Sprite '{}': cannot draw {}: {}; showing a placeholder", d_.name, d_.file.string(), error);
    placeholder_ = true;
  }
  return Image::Checker(64, 64, 8);
}

}  // namespace engine
