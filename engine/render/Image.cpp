/*
 * Makes the checker picture and undoes alpha premultiplication, one ARGB word at a time.
 */
#include "engine/render/Image.hpp"

namespace engine {

Image Image::Checker(int width, int height, int cell) {
  Image img = Filled(width, height, 0);
  if (cell < 1) cell = 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
  return img;
}

void Unpremultiply(std::vector<std::uint32_t>& pixels) {
  for (auto& p : pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 0) {
      p = 0;
      continue;
    }
    if (a == 255) continue;
    auto channel = [a](std::uint32_t c) {
      // Adding a / 2 rounds to nearest: c 64 at a 128 gives (16320 + 64) / 128 = 128. A channel
      // above its alpha would pass 255 and spill into its neighbour, hence the cap.
      const std::uint32_t v = (c * 255 + a / 2) / a;
      return v > 255 ? 255u : v;
    };
    const std::uint32_t r = channel((p >> 16) & 0xFF), g = channel((p >> 8) & 0xFF), b = channel(p & 0xFF);
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

}  // namespace engine
