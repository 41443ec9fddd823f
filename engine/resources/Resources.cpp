/*
 * Turns resource names into files under the resources folder and holds the cache behind the
 * loading templates. A name first goes through Resolve; the resulting path locates the file and,
 * paired with the asset's type, forms the cache key. A single asset goes from Slot to ReadAsset,
 * while a folder goes from FindFolder to ListAssets and StoreFolder, with each listed file taking
 * the single-asset route. Text files bypass the cache and are read again on each call.
 */
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/resources/AssetsDir.hpp"

namespace engine {
namespace resources_detail {
namespace {

using Key = std::pair<std::type_index, std::string>;

// `folders` holds plain pointers to objects that `assets` owns, so emptying only `assets` would
// leave the folder lists dangling.
struct Cache {
  std::map<Key, AssetSlot> assets;
  std::map<Key, std::vector<const void*>> folders;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  // An empty file sets the fail bit on `buffer`, not on `in`, so it still comes back as empty text
  // rather than as a failure.
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

// The first request for a key adds an Empty slot for the caller to fill. One file asked for as two
// types gets two slots, since each type needs its own object.
AssetSlot& Slot(std::type_index type, const std::filesystem::path& file) {
  return TheCache().assets[Key(type, file.string())];
}

// Null means the folder was never stored; an empty list means it was stored with no usable assets
// and need not be listed again.
const std::vector<const void*>* FindFolder(std::type_index type, const std::filesystem::path& folder) {
  const auto& folders = TheCache().folders;
  const auto it = folders.find(Key(type, folder.string()));
  return it == folders.end() ? nullptr : &it->second;
}

void StoreFolder(std::type_index type, const std::filesystem::path& folder, std::vector<const void*> assets) {
  TheCache().folders[Key(type, folder.string())] = std::move(assets);
}

std::optional<std::filesystem::path> Resolve(std::string_view path, bool allowRoot) {
  std::string clean;
  bool valid = !path.starts_with('/') && path.find('\\') == std::string_view::npos &&
               path.find('\0') == std::string_view::npos;
  // Rebuilds the path part by part, dropping empty and "." parts, so "Fruits//./apple" and
  // "Fruits/apple" share one cache key. Any ".." is refused, even in "a/../b", which would stay
  // inside. After the last part `start` becomes size + 1, which ends the loop.
  for (std::size_t start = 0; valid && start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") valid = false;
    if (!part.empty() && part != ".") clean += (clean.empty() ? "" : "/") + std::string(part);
    start = end + 1;
  }
  if (!valid || (clean.empty() && !allowRoot)) {
    Log::Error("resources: refusing the path \"{}\" (must be relative, inside the resources folder)", path);
    return std::nullopt;
  }
  const auto root = AssetsDir::ResourcesPath();
  return clean.empty() ? root : root / clean;
}

std::vector<std::filesystem::path> ListAssets(const std::filesystem::path& folder, std::string_view path) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const auto& file = it->path();
    // Dot files are editor and system leftovers, not assets.
    if (file.extension() == ".json" && !file.filename().string().starts_with('.') && IsRegularFile(file)) {
      files.push_back(file);
    }
  }
  // An error partway through also lands here, and the files found so far are dropped rather than
  // returned as a partial list.
  if (error) {
    Log::Error("resources: cannot list the folder \"{}\" ({}): {}", path, folder.string(), error.message());
    return {};
  }
  // Directory iteration has no specified order; sorting makes the result the same on every
  // machine.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

std::optional<std::string> ReadAsset(const std::filesystem::path& file) {
  if (!IsRegularFile(file)) {
    Log::Error("resources: no asset file {}", file.string());
    return std::nullopt;
  }
  auto text = ReadFile(file);
  if (!text) Log::Error("resources: cannot read {}", file.string());
  return text;
}

}  // namespace resources_detail

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const auto base = resources_detail::Resolve(name, false);
  if (!base) return std::nullopt;
  for (const char* extension : {".txt", ".csv"}) {
    // Appended as text because replace_extension would cut a name with a dot: "v1.2" must give
    // "v1.2.txt", not "v1.txt".
    const std::filesystem::path file(base->string() + extension);
    if (!resources_detail::IsRegularFile(file)) continue;
    auto text = resources_detail::ReadFile(file);
    // An unreadable .txt ends the search; the .csv is tried only when no regular .txt file is
    // there.
    if (!text) {
      Log::Error("resources: cannot read {}", file.string());
      return std::nullopt;
    }
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
  }
  Log::Error("resources: no text resource \"{}\" (looked for {}.txt and .csv)", name, base->string());
  return std::nullopt;
}

// Must not run during a load, which holds a reference to its slot until the asset is stored.
void Resources::Clear() {
  auto& cache = resources_detail::TheCache();
  cache.assets.clear();
  cache.folders.clear();
}

}  // namespace engine
