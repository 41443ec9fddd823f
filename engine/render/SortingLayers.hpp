#pragma once
// The game's sorting layers in draw order: the first is drawn at the back,
// the last on top. Renderers name a layer; the index is its draw rank.
//
//   engine::SortingLayers::Set({"Background", "Default", "Gameplay", "Dragging"});
//
// Process-wide. Until the game sets its list there is one layer, "Default".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Duplicate and empty names are dropped with a warning; an empty list
  // falls back to {"Default"}.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& All();
  static int Count() { return static_cast<int>(All().size()); }

  // -1 when the name is not in the list.
  static int IndexOf(std::string_view name);
  // Index of `name`, or of the fallback layer ("Default", else the first)
  // with one error line per unknown name.
  static int Resolve(std::string_view name);
  // The name at `index`, or "" when out of range.
  static const std::string& NameOf(int index);

  // Layers from `name` on are drawn over the UI (a transition cover, a
  // celebration); "" (the default) draws the UI over every layer.
  static void SetOverlayStart(std::string_view name);
  // Index of the first overlay layer, or -1.
  static int overlayStart();

  // Changes whenever the list changes, so renderers can cache their index.
  static std::uint32_t generation() { return generation_; }

 private:
  static inline std::uint32_t generation_ = 1;
};

}  // namespace engine
