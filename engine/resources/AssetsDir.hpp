#pragma once
// The root of the data the app ships with (read only).
//
//   engine::AssetsDir::SetApp("MYGAME_ASSETS_DIR", installedAssets);
//   auto fonts = engine::AssetsDir::Path() / "fonts";
//
// Resolved on every call: the app's choice (Set), else the app's environment
// variable, else the app's fallback folder, else "assets" in the working
// folder. Main thread only.

#include <filesystem>
#include <string_view>

namespace engine {

class AssetsDir {
 public:
  // The environment variable that overrides the fallback ("" for none), and
  // where the assets are when nothing else is said.
  static void SetApp(std::string_view variable, const std::filesystem::path& fallback);

  // An empty path goes back to the environment and the fallback.
  static void Set(const std::filesystem::path& path);

  static std::filesystem::path Path();

  // <assets>/resources, the root of Resources paths.
  static std::filesystem::path ResourcesPath() { return Path() / "resources"; }

  // The folder of the running program ("" when the system does not say).
  static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
