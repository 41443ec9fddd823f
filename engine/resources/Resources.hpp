#pragma once
// Data assets and text files shipped under <assets>/resources, by path
// without extension. Each "*.json" file is one asset; every asset is loaded
// once, cached for the run and shared.
//
//   for (const SO_Fruit* fruit : engine::Resources::LoadAll<SO_Fruit>("ScriptableObjects/Fruits")) ...
//   const SO_Fruit* apple = engine::Resources::Load<SO_Fruit>("ScriptableObjects/Fruits/apple");
//
// Returned pointers stay valid until the end of the run (Clear() is for
// tests). T derives from engine::DataAsset, is default constructible and has
// a from_json found by ADL (usually SM_JSON_MEMBERS); its from_json may load
// other assets it names. Failures give one error line each and are cached
// too. Main thread only.

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/resources/DataAsset.hpp"
#include "engine/resources/Json.hpp"

namespace engine {

namespace resources_detail {

enum class SlotState { Empty, Loading, Done };

struct AssetSlot {
  SlotState state = SlotState::Empty;
  std::shared_ptr<const void> asset;  // null when the file failed
};

// Keys are the resolved file or folder paths, so a changed assets folder
// never serves stale entries.
AssetSlot& Slot(std::type_index type, const std::filesystem::path& file);
const std::vector<const void*>* FindFolder(std::type_index type, const std::filesystem::path& folder);
void StoreFolder(std::type_index type, const std::filesystem::path& folder, std::vector<const void*> assets);

// <resources>/<path>, or nullopt (with an error line) for paths that are
// absolute or climb out with "..".
std::optional<std::filesystem::path> Resolve(std::string_view path, bool allowRoot);
std::vector<std::filesystem::path> ListAssets(const std::filesystem::path& folder, std::string_view path);
std::optional<std::string> ReadAsset(const std::filesystem::path& file);

}  // namespace resources_detail

class Resources {
 public:
  template <class T>
  static const T* Load(std::string_view path) {
    const auto base = resources_detail::Resolve(path, false);
    if (!base) return nullptr;
    return LoadFile<T>(std::filesystem::path(base->string() + ".json"));
  }

  // Sorted by file name; files that fail to load are left out. Only the
  // folder itself is read, not its subfolders.
  template <class T>
  static std::vector<const T*> LoadAll(std::string_view folder) {
    const auto dir = resources_detail::Resolve(folder, true);
    if (!dir) return {};
    std::vector<const T*> assets;
    if (const auto* cached = resources_detail::FindFolder(typeid(T), *dir)) {
      for (const void* asset : *cached) assets.push_back(static_cast<const T*>(asset));
      return assets;
    }
    std::vector<const void*> erased;
    for (const auto& file : resources_detail::ListAssets(*dir, folder)) {
      if (const T* asset = LoadFile<T>(file)) {
        assets.push_back(asset);
        erased.push_back(asset);
      }
    }
    resources_detail::StoreFolder(typeid(T), *dir, std::move(erased));
    return assets;
  }

  // <resources>/<name>.txt, else .csv, without a leading byte-order mark.
  static std::optional<std::string> LoadText(std::string_view name);

  // Forgets every cached asset; earlier pointers dangle. Tests only.
  static void Clear();

 private:
  template <class T>
  static const T* LoadFile(const std::filesystem::path& file) {
    static_assert(std::derived_from<T, DataAsset>, "assets derive from engine::DataAsset");
    auto& slot = resources_detail::Slot(typeid(T), file);
    if (slot.state == resources_detail::SlotState::Done) return static_cast<const T*>(slot.asset.get());
    if (slot.state == resources_detail::SlotState::Loading) {
      Log::Error("resources: {} refers back to itself through other assets", file.string());
      return nullptr;
    }
    slot.state = resources_detail::SlotState::Loading;
    std::shared_ptr<const T> asset;
    if (const auto text = resources_detail::ReadAsset(file)) {
      if (auto record = Json::Read<T>(*text, file.string())) {
        record->name = file.stem().string();
        asset = std::make_shared<const T>(std::move(*record));
      }
    }
    // Map slots keep their address while nested loads add others.
    slot.asset = asset;
    slot.state = resources_detail::SlotState::Done;
    return asset.get();
  }
};

}  // namespace engine
