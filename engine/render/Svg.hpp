#pragma once
// One parsed SVG document (librsvg): its intrinsic size, and rasters of the
// whole document or of one element drawn inside the document's full frame.
//
//   std::string error;
//   auto doc = engine::SvgDocument::Load(path, error);
//   if (doc) engine::Image img = doc->Rasterise("body", 2.0f, error);
//
// Move-only; releases the parsed document when destroyed. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/render/Image.hpp"

namespace engine {

class SvgDocument {
 public:
  // Null, with `error` set, when the file cannot be read or parsed, or has
  // no usable size (width/height in absolute units, or a viewBox).
  static std::optional<SvgDocument> Load(const std::filesystem::path& file, std::string& error);

  // The size Load would give, read from the root element's width, height and
  // viewBox without parsing the document; nullopt when the file is not in the
  // plain form this reader trusts (then Load decides). Lets start-up learn
  // every sprite's size without paying for a parse of every picture.
  static std::optional<Vec2> ReadSize(const std::filesystem::path& file);

  SvgDocument(SvgDocument&&) noexcept;
  SvgDocument& operator=(SvgDocument&&) noexcept;
  ~SvgDocument();

  // In CSS pixels.
  Vec2 size() const { return size_; }
  bool HasElement(std::string_view id) const;

  // The document (empty `element`) or the element with that id, at `scale`
  // times the intrinsic size. An empty image, with `error` set, on failure.
  Image Rasterise(std::string_view element, float scale, std::string& error) const;
  // The same, stretched to exactly `width` x `height` pixels: a picture drawn
  // at a size that is not a whole multiple of its own gets a raster it can be
  // copied from pixel for pixel.
  Image Rasterise(std::string_view element, int width, int height, std::string& error) const;

 private:
  struct Handle;
  explicit SvgDocument(std::unique_ptr<Handle> handle, Vec2 size);
  std::unique_ptr<Handle> handle_;
  Vec2 size_;
};

}  // namespace engine
