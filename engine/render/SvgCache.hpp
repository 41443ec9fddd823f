#pragma once
// Parsed SVG documents by file, so the rasters of one picture (its sizes, the
// elements of a sheet) share one parse. A file changed on disk is parsed
// again; the longest unused documents go past a small count.
//
//   std::string error;
//   if (const engine::SvgDocument* doc = engine::SvgCache::Get(path, error)) doc->Rasterise(...);
//
// The pointer is valid until the next Get or Clear. Main thread only.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/render/Svg.hpp"

namespace engine {

class SvgCache {
 public:
  // Null, with `error` set, when the file cannot be read or parsed; a broken
  // file is not parsed again until it changes.
  static const SvgDocument* Get(const std::filesystem::path& file, std::string& error);
  static std::size_t size();
  static void Clear();
};

}  // namespace engine
