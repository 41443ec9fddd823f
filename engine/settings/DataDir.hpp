#pragma once
// The user's data folder: every file the game writes lives here.
//
//   auto file = engine::DataDir::File("settings.json");
//
// Resolved on every call (the app's choice, then the app's environment
// variable, then $XDG_DATA_HOME/<folder>, then $HOME/.local/share/<folder>)
// and created when first asked for. The app names the folder and the
// variable (SetApp); until it does, the folder is the program's name.
// Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataDir {
 public:
  // The folder's name under the user's data home, and the environment
  // variable that overrides the whole path ("" for none).
  static void SetApp(std::string_view folder, std::string_view variable);

  // The app's --data-dir; an empty path goes back to the environment.
  static void Set(const std::filesystem::path& path);

  static std::filesystem::path Path();

  // A file directly inside the folder. Names that could reach outside it
  // (separators, "..", empty) give one error line and an empty path.
  static std::filesystem::path File(std::string_view name);
};

}  // namespace engine
