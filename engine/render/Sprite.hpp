#pragma once
// A picture the renderers draw: a named part of the art (an SVG document or
// one element of it) or pixels made in memory, with its size in pixels, a
// pivot and a pixels-per-unit scale. Only metadata lives here; the pixels are
// made when the sprite is first drawn (see Rasterise) and cached by the
// renderer.
//
//   const engine::Sprite* apple = engine::Sprites::Find("apple_body#E53935_7CB342");
//   float width = apple->bounds().width;   // world units
//
// Sprites are owned by the Sprites registry and live until the program ends;
// holding a `const Sprite*` is always safe.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Image.hpp"

namespace engine {

class Sprite {
 public:
  struct Desc {
    std::string name;
    std::filesystem::path file;  // SVG document; empty for in-memory pixels
    std::string element;         // id inside the document; empty for all of it
    Vec2 size;                   // pixels
    Vec2 pivot{0.5f, 0.5f};      // normalised, (0,0) bottom-left
    float pixelsPerUnit = 100;
    std::shared_ptr<const Image> pixels;  // in-memory source, or the placeholder
  };
  explicit Sprite(Desc desc);

  const std::string& name() const { return d_.name; }
  Vec2 size() const { return d_.size; }
  Vec2 pivot() const { return d_.pivot; }
  float pixelsPerUnit() const { return d_.pixelsPerUnit; }
  // In world units, relative to the pivot.
  Rect bounds() const;
  const std::filesystem::path& file() const { return d_.file; }
  const std::string& element() const { return d_.element; }
  // True when the art was missing or broken and the checker is shown.
  bool isPlaceholder() const { return placeholder_; }

  // Pixels at `scale` times the sprite's size. A failure logs one error per
  // sprite and gives the placeholder checker from then on.
  Image Rasterise(float scale) const;
  // Pixels stretched to exactly `width` x `height` (in-memory pixels come as
  // they are).
  Image Rasterise(int width, int height) const;

 private:
  friend class Sprites;
  Desc d_;
  mutable bool placeholder_ = false;
};

}  // namespace engine
