/*
 * Keeps one process-wide list of layer names whose positions serve as draw ranks. Set replaces the
 * list and moves the generation on, so a renderer holding a cached index looks it up again.
 * Lookups search the list by name: IndexOf and overlayStart report a miss as -1, while Resolve
 * turns it into an index that can be drawn with.
 */
#include "engine/render/SortingLayers.hpp"

#include <algorithm>
#include <set>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

struct State {
  std::vector<std::string> names{"Default"};
  std::string overlayStart;
  std::set<std::string, std::less<>> reported;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  std::vector<std::string> clean;
  for (auto& n : names) {
    if (n.empty() || std::find(clean.begin(), clean.end(), n) != clean.end()) {
      Log::Warning("SortingLayers: dropping empty or repeated layer name '{}'", n);
      continue;
    }
    clean.push_back(std::move(n));
  }
  if (clean.empty()) clean.push_back("Default");
  auto& s = state();
  s.names = std::move(clean);
  // A name already reported against the old list gets one more error line if the new list lacks it
  // too.
  s.reported.clear();
  ++generation_;
}

const std::vector<std::string>& SortingLayers::All() { return state().names; }

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = state().names;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int SortingLayers::Resolve(std::string_view name) {
  const int index = IndexOf(name);
  if (index >= 0) return index;
  // With {"Background", "Gameplay"} the inner lookup gives -1 and max lifts it to 0, the first
  // layer; the list is never empty, so that index exists.
  const int fallback = std::max(0, IndexOf("Default"));
  auto& s = state();
  if (s.reported.insert(std::string(name)).second)
    Log::Error("SortingLayers: unknown sorting layer '{}', drawing on '{}'", name, s.names[static_cast<std::size_t>(fallback)]);
  return fallback;
}

const std::string& SortingLayers::NameOf(int index) {
  static const std::string none;
  const auto& names = state().names;
  if (index < 0 || index >= static_cast<int>(names.size())) return none;
  return names[static_cast<std::size_t>(index)];
}

void SortingLayers::SetOverlayStart(std::string_view name) { state().overlayStart = std::string(name); }

int SortingLayers::overlayStart() {
  const auto& name = state().overlayStart;
  return name.empty() ? -1 : IndexOf(name);
}

}  // namespace engine
