#pragma once
// Decoded pixels, four bytes per pixel in the order R, G, B, A, rows top to
// bottom without padding; what the UI turns into a texture.
//
//   auto image = sdk::DecodeImage(bytes, sdk::kMaxImageSide);
//
// A plain value; safe to decode on any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

inline constexpr int kMaxImageSide = 2048;

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Width and height read from the header of a PNG, JPEG, GIF or BMP file,
// without decoding; an error text for anything else.
std::variant<ImageSize, std::string> PeekImageSize(std::span<const std::uint8_t> bytes);

// Refuses, before decoding, an image with a side over `maxSide` (a small file
// can claim a huge picture) and any GIF (its decoder is not safe on files
// from outside).
std::variant<RgbaImage, std::string> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide);

}  // namespace sdk
