#pragma once
// PNG files made on the spot for download and decoding tests.

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/sdk/support/Support.hpp"

namespace sdk::test {

// The bytes of a PNG of `width` x `height` whose pixel (x, y) is `color(x, y)`
// as 0xRRGGBBAA.
inline std::string MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = color(x, y);
      std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(x) * 4;
      p[0] = static_cast<std::uint8_t>(c >> 24);
      p[1] = static_cast<std::uint8_t>(c >> 16);
      p[2] = static_cast<std::uint8_t>(c >> 8);
      p[3] = static_cast<std::uint8_t>(c);
    }
  }
  TempDir dir;
  const auto file = dir.Path() / "image.png";
  const int saved = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  return saved == 0 ? ReadFile(file) : std::string();
}

}  // namespace sdk::test
