#pragma once
// Integers, floats and texts under any text key, kept in one JSON file.
// Changes live in memory until Save(); the file is replaced atomically, so a
// crash leaves the previous save or the new one.
//
//   engine::SettingsStore store(engine::DataDir::File("settings.json"));
//   store.SetInt("bKqdyq7u5zITYibD", store.GetInt("bKqdyq7u5zITYibD") + 1);
//   store.Save();
//
// The file is read once, when the store is made; a store owns its file for
// its lifetime (one store per file). Main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key stored with another type reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // Keys and texts must be valid UTF-8 and floats finite; anything else is
  // refused with a warning and the old value stays.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // False (with an error line) when the file could not be replaced; the
  // values stay in memory and the old file stays whole.
  bool Save();

  bool HasUnsavedChanges() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  bool Accepts(std::string_view key, std::string_view what) const;
  void Put(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  // Entries of the file this build cannot read (other JSON types, numbers out
  // of range), as JSON text: written back untouched so no one's data is lost.
  std::map<std::string, std::string, std::less<>> foreign_;
  bool dirty_ = false;
};

}  // namespace engine
