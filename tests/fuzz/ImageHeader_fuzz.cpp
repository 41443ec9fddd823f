// Downloaded images: the header check reads only the header, and what is
// decoded is never larger than the header said nor than the cap.

#include <variant>

#include "sdk/web/RgbaImage.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto peeked = sdk::PeekImageSize(bytes);
  constexpr int kCap = 64;  // small, so that a decode stays cheap
  const auto decoded = sdk::DecodeImage(bytes, kCap);
  if (const auto* image = std::get_if<sdk::RgbaImage>(&decoded)) {
    SM_FUZZ_CHECK(image->width > 0 && image->height > 0 && image->width <= kCap && image->height <= kCap);
    SM_FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
    const auto* size0 = std::get_if<sdk::ImageSize>(&peeked);
    SM_FUZZ_CHECK(size0 && size0->width == image->width && size0->height == image->height);
  }
}
