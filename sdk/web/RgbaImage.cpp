#include "sdk/web/RgbaImage.hpp"

#include <SDL.h>
#include <algorithm>
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <string_view>

namespace sdk {
namespace {

std::uint32_t Big16(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 8) | b[at + 1];
}
std::uint32_t Big32(std::span<const std::uint8_t> b, std::size_t at) {
  return (Big16(b, at) << 16) | Big16(b, at + 2);
}
std::uint32_t Little16(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at + 1]} << 8) | b[at];
}
std::int32_t Little32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>((Little16(b, at + 2) << 16) | Little16(b, at));
}

bool StartsWith(std::span<const std::uint8_t> b, std::string_view magic) {
  return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

ImageSize Clamp(std::int64_t width, std::int64_t height) {
  // Sizes beyond int are refused by the side limit anyway.
  constexpr std::int64_t kCap = 1 << 30;
  return {static_cast<int>(std::min(width, kCap)), static_cast<int>(std::min(height, kCap))};
}

std::variant<ImageSize, std::string> PeekJpeg(std::span<const std::uint8_t> b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::string("broken JPEG marker");
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const std::uint32_t length = Big16(b, at + 2);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) break;
      return Clamp(Big16(b, at + 7), Big16(b, at + 5));
    }
    if (marker == 0xD9 || marker == 0xDA || length < 2) break;  // end or scan data before any frame
    at += 2 + length;
  }
  return std::string("JPEG without a frame header");
}

// The decoding library keeps per-thread state (its error text) that it frees
// only for threads it made itself; decodes run on the web client's workers,
// so each worker hands that state back as it ends.
struct SdlThreadState {
  ~SdlThreadState() { SDL_TLSCleanup(); }
};

}  // namespace

std::variant<ImageSize, std::string> PeekImageSize(std::span<const std::uint8_t> b) {
  if (StartsWith(b, "\x89PNG\r\n\x1a\n")) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::string("PNG without a header");
    return Clamp(Big32(b, 16), Big32(b, 20));
  }
  if (StartsWith(b, "\xFF\xD8")) return PeekJpeg(b);
  if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a")) {
    if (b.size() < 10) return std::string("GIF without a header");
    return Clamp(Little16(b, 6), Little16(b, 8));
  }
  if (StartsWith(b, "BM")) {
    if (b.size() < 26) return std::string("BMP without a header");
    return Clamp(std::abs(std::int64_t{Little32(b, 18)}), std::abs(std::int64_t{Little32(b, 22)}));
  }
  return std::string("not a PNG, JPEG, GIF or BMP image");
}

std::variant<RgbaImage, std::string> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide) {
  const auto peeked = PeekImageSize(bytes);
  if (const auto* error = std::get_if<std::string>(&peeked)) return *error;
  // The library's GIF decoder trusts each frame's header: a few bytes of
  // file make it write past its buffers or take gigabytes. Downloads are
  // pictures for a button, and PNG or JPEG serve.
  if (StartsWith(bytes, "GIF8")) return std::string("GIF images are not decoded; PNG and JPEG are");
  const auto size = std::get<ImageSize>(peeked);
  if (size.width <= 0 || size.height <= 0) return std::string("image without pixels");
  if (size.width > maxSide || size.height > maxSide) {
    return fmt::format("image of {}x{} pixels is larger than {}x{}", size.width, size.height, maxSide, maxSide);
  }

  thread_local SdlThreadState threadState;
  (void)threadState;
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Only the decoder of the format the header check read, whatever else the
  // bytes might also pass for.
  const char* type = StartsWith(bytes, "\xFF\xD8") ? "JPG" : StartsWith(bytes, "BM") ? "BMP" : "PNG";
  Surface decoded(source ? IMG_LoadTyped_RW(source, 1, type) : nullptr, SDL_FreeSurface);
  if (!decoded) return fmt::format("image not readable: {}", IMG_GetError());
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return fmt::format("image not convertible: {}", SDL_GetError());
  // The decoder has the last word on the size (a header may lie).
  if (rgba->w != size.width || rgba->h != size.height) return std::string("image size differs from its header");

  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
  image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), rowBytes);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace sdk
