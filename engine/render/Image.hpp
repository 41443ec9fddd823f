#pragma once
// Pixels in memory: 32-bit ARGB words (alpha in the high byte), straight
// (not premultiplied) alpha, rows from the top. What the rasteriser produces
// and what textures are made from.
//
//   engine::Image img = engine::Image::Filled(4, 4, 0xFFFFFFFF);
//
// A plain value; copy it or move it.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }

  static Image Filled(int width, int height, std::uint32_t argb) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb)};
  }
  // The magenta and black checker drawn where art is missing or broken.
  static Image Checker(int width, int height, int cell);
};

// Converts premultiplied ARGB (cairo's format) to straight alpha, in place.
void Unpremultiply(std::vector<std::uint32_t>& pixels);

// PNG files through SDL_image. Saving logs one error line and returns false
// on failure; loading gives an empty image.
bool SavePng(const Image& image, const std::filesystem::path& file);
Image LoadPng(const std::filesystem::path& file);

}  // namespace engine
