#include "engine/render/Sprite.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Svg.hpp"

namespace engine {

Sprite::Sprite(Desc desc) : d_(std::move(desc)) {}

Rect Sprite::bounds() const {
  const float w = d_.size.x / d_.pixelsPerUnit, h = d_.size.y / d_.pixelsPerUnit;
  return {-d_.pivot.x * w, -d_.pivot.y * h, w, h};
}

Image Sprite::Rasterise(float scale) const {
  if (d_.pixels) return *d_.pixels;
  if (!placeholder_) {
    std::string error;
    if (auto doc = SvgDocument::Load(d_.file, error)) {
      if (doc->HasElement(d_.element)) {
        Image img = doc->Rasterise(d_.element, scale * d_.size.x / doc->size().x, error);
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
