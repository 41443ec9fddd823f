#include "engine/resources/AssetsDir.hpp"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path& Chosen() {
  static std::filesystem::path chosen;
  return chosen;
}

}  // namespace

void AssetsDir::Set(const std::filesystem::path& path) { Chosen() = path; }

std::filesystem::path AssetsDir::Path() {
  if (!Chosen().empty()) return Chosen();
  if (const char* dir = std::getenv("SUPERMARKET_ASSETS_DIR"); dir != nullptr && *dir != '\0') return dir;
  return SM_ASSETS_DIR;
}

}  // namespace engine
