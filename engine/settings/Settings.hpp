#pragma once
// The game's one settings store, reachable from anywhere.
//
//   engine::Settings::SetInt("PP_NoShow", 1);
//   engine::Settings::Save();
//
// Current() opens "settings.json" in the data folder on first use; Open()
// points the game (or a test) at another file. The store lives until Close()
// or the end of the process; a reference from Current() dies with Open() and
// Close(). The app saves at an orderly quit. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/settings/SettingsStore.hpp"

namespace engine {

class Settings {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // Replaces the current store; unsaved changes of the old one are dropped
  // with a warning.
  static SettingsStore& Open(const std::filesystem::path& file);
  static SettingsStore& Current();
  static void Close();

  static int GetInt(std::string_view key, int fallback = 0) { return Current().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) { return Current().GetFloat(key, fallback); }
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return Current().GetString(key, fallback);
  }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static bool Save() { return Current().Save(); }
};

}  // namespace engine
