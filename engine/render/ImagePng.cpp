/*
 * Encodes an image as PNG bytes by hand and decodes files through SDL_image. SavePng filters the
 * rows into one buffer, deflates it with zlib, wraps it in chunks and opens the file only once
 * compression has succeeded. LoadPng has SDL convert the decoded surface to ARGB words, then
 * copies them into an Image that owns its pixels.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/log/Log.hpp"
#include "engine/render/Image.hpp"

namespace engine {

namespace {

// Big-endian, as PNG requires: 1280 goes out as 00 00 05 00.
void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, but the CRC covers type and data, so start is taken after the
// length is written.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  Put32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

// Written here rather than through SDL_image, whose encoder compresses hard:
// a screenshot is written at zlib's fastest level, rows filtered by their
// left neighbour, which flat cartoon colours pack well anyway.
bool SavePng(const Image& image, const std::filesystem::path& file) {
  if (image.empty()) {
    Log::Error("PNG: nothing to write to {}", file.string());
    return false;
  }
  const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
  std::string raw;
  // Each row has one filter byte in front: a 2x2 image takes 2 * (1 + 8) = 18 bytes.
  raw.resize(h * (1 + w * 4));
  for (std::size_t y = 0; y < h; ++y) {
    char* row = raw.data() + y * (1 + w * 4);
    row[0] = 1;  // filter: difference from the pixel to the left
    std::uint8_t left[4] = {0, 0, 0, 0};
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t p = image.pixels[y * w + x];
      const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                    static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
      for (int c = 0; c < 4; ++c) {
        // The difference wraps modulo 256, which a decoder reverses: 10 after 250 is stored as 16.
        row[1 + x * 4 + static_cast<std::size_t>(c)] = static_cast<char>(static_cast<std::uint8_t>(rgba[c] - left[c]));
        left[c] = rgba[c];
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    Log::Error("PNG: cannot compress the pixels for {}", file.string());
    return false;
  }
  // compress2 has put the real length in packedSize; the unused tail of the worst-case buffer must
  // not enter the chunk.
  packed.resize(packedSize);
  std::string header;
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
  std::string out("\x89PNG\r\n\x1a\n", 8);
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing flushes, so a write that fails only then still shows in the check below.
  stream.close();
  if (!stream) {
    Log::Error("PNG: cannot write {}", file.string());
    return false;
  }
  return true;
}

Image LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the check, so a failed conversion does not leak it.
  SDL_FreeSurface(loaded);
  if (!argb) return {};
  Image img = Image::Filled(argb->w, argb->h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // The pitch is in bytes and may exceed w * 4, so rows are stepped in bytes and copied singly.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::copy(row, row + argb->w, img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return img;
}

}  // namespace engine
