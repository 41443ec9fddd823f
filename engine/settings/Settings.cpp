/*
 * Holds the single store behind a function-local static, made by Open or by the first Current, and
 * destroyed by Close.
 */
#include "engine/settings/Settings.hpp"

#include <memory>

#include "engine/log/Log.hpp"
#include "engine/settings/DataDir.hpp"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Instance() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

}  // namespace

SettingsStore& Settings::Open(const std::filesystem::path& file) {
  // Closing first gives the old store its warning about unsaved changes and destroys it before the
  // new one reads its file.
  Close();
  Instance() = std::make_unique<SettingsStore>(file);
  return *Instance();
}

SettingsStore& Settings::Current() {
  if (!Instance()) return Open(DataDir::File(kFileName));
  return *Instance();
}

void Settings::Close() {
  auto& store = Instance();
  if (store && store->HasUnsavedChanges()) {
    Log::Warning("settings: closing {} with unsaved changes", store->File().string());
  }
  store.reset();
}

}  // namespace engine
