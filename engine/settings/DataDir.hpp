#pragma once
// The user's data folder: every file the game writes lives here.
//
//   auto file = engine::DataDir::File("settings.json");
//
// Resolved on every call (the app's choice, then SUPERMARKET_DATA_DIR, then
// $XDG_DATA_HOME/supermarket, then $HOME/.local/share/supermarket) and created
// when first asked for. Main thread only.

#include <filesystem>
#include <string_view>

namespace engine {

class DataDir {
 public:
  // The app's --data-dir; an empty path goes back to the environment.
  static void Set(const std::filesystem::path& path);

  static std::filesystem::path Path();

  // A file directly inside the folder. Names that could reach outside it
  // (separators, "..", empty) give one error line and an empty path.
  static std::filesystem::path File(std::string_view name);
};

}  // namespace engine
