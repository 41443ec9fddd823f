#pragma once
// The root of the data the game ships with (read only).
//
//   auto fonts = engine::AssetsDir::Path() / "fonts";
//
// Resolved on every call: the app's --assets-dir, else SUPERMARKET_ASSETS_DIR,
// else the build tree's assets folder. Main thread only.

#include <filesystem>

namespace engine {

class AssetsDir {
 public:
  // An empty path goes back to the environment and the build default.
  static void Set(const std::filesystem::path& path);

  static std::filesystem::path Path();

  // <assets>/resources, the root of Resources paths.
  static std::filesystem::path ResourcesPath() { return Path() / "resources"; }
};

}  // namespace engine
