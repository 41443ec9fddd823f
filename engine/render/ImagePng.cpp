#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.hpp"
#include "engine/render/Image.hpp"

namespace engine {

bool SavePng(const Image& image, const std::filesystem::path& file) {
  if (image.empty()) {
    Log::Error("PNG: nothing to write to {}", file.string());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("PNG: cannot wrap the pixels for {}: {}", file.string(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) Log::Error("PNG: cannot write {}: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

Image LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return {};
  Image img = Image::Filled(argb->w, argb->h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::copy(row, row + argb->w, img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return img;
}

}  // namespace engine
