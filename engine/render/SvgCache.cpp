/*
 * Keeps parsed documents by path and hands out pointers into them. Get compares the file's present
 * time and size with those noted at the last parse and parses again if they differ. Failures are
 * stored like successes, together with their message.
 */
#include "engine/render/SvgCache.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// The game's art is a few hundred small documents, a few MB parsed; the
// count only bounds a run that draws many outside files.
constexpr std::size_t kMaxDocuments = 96;

struct Stamp {
  std::filesystem::file_time_type written{};
  std::uintmax_t bytes = 0;
  bool operator==(const Stamp&) const = default;
};

struct Entry {
  Stamp stamp;
  std::optional<SvgDocument> doc;
  std::string error;
  std::uint64_t lastUsed = 0;
};

struct Cache {
  std::map<std::string, Entry, std::less<>> entries;
  std::uint64_t uses = 0;
};

Cache& cache() {
  static Cache c;
  return c;
}

// An unreadable time gives the default Stamp, so a missing file compares equal on each call and
// its failure stays cached until the file appears.
Stamp StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  Stamp s;
  s.written = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  s.bytes = std::filesystem::file_size(file, ec);
  if (ec) s.bytes = 0;
  return s;
}

}  // namespace

const SvgDocument* SvgCache::Get(const std::filesystem::path& file, std::string& error) {
  auto& c = cache();
  // Taken before the parse, so a write that lands during it shows as a difference at the next Get.
  const Stamp stamp = StampOf(file);
  const std::string key = file.string();
  auto it = c.entries.find(key);
  if (it == c.entries.end() || !(it->second.stamp == stamp)) {
    // Only a new path can push out the least recently used entry; a changed file replaces its own.
    if (it == c.entries.end() && c.entries.size() >= kMaxDocuments) {
      auto oldest = std::min_element(c.entries.begin(), c.entries.end(),
                                     [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
      c.entries.erase(oldest);
    }
    Entry fresh;
    fresh.stamp = stamp;
    fresh.doc = SvgDocument::Load(file, fresh.error);
    it = c.entries.insert_or_assign(key, std::move(fresh)).first;
  }
  it->second.lastUsed = ++c.uses;
  if (!it->second.doc) {
    error = it->second.error;
    return nullptr;
  }
  return &*it->second.doc;
}

std::size_t SvgCache::size() { return cache().entries.size(); }

void SvgCache::Clear() { cache().entries.clear(); }

}  // namespace engine
