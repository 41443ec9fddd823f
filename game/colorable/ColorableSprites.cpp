/*
 * Reads the data behind colourable pictures: from_json fills an asset's size and sprite list, and
 * PaletteOf takes the colours out of a sprite's name for ColorObject to tint with.
 */
#include "game/colorable/ColorableSprites.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/Sprites.hpp"
#include "game/colorable/ColorObject.hpp"

namespace Supermarket_Game {

// A missing key leaves its field unchanged, while a "sprites" array replaces the whole list.
void from_json(const nlohmann::json& j, SO_ColorableSprites& asset) {
  if (auto it = j.find("size"); it != j.end()) {
    if (it->is_number_integer()) {
      // Numbers outside the range go to the nearest end: 7 is read as 2.
      asset.size = static_cast<fruitSize>(std::clamp(it->get<int>(), 0, 2));
    } else if (it->is_string()) {
      const auto s = it->get<std::string>();
      asset.size = s == "big" ? fruitSize::big : s == "medium" ? fruitSize::medium : fruitSize::small;
    }
  }
  if (auto it = j.find("sprites"); it != j.end() && it->is_array()) {
    asset.sprites.clear();
    for (const auto& name : *it)
      if (name.is_string()) asset.sprites.push_back(engine::Sprites::Find(name.get<std::string>()));
  }
}

std::optional<std::vector<engine::Color>> PaletteOf(std::string_view spriteName) {
  const auto hash = spriteName.find('#');
  if (hash == std::string_view::npos || spriteName.find('#', hash + 1) != std::string_view::npos) return std::nullopt;
  std::vector<engine::Color> palette;
  std::string_view rest = spriteName.substr(hash + 1);
  while (true) {
    const auto sep = rest.find('_');
    // The last entry has no separator and is taken whole. Since an entry is added before the loop
    // can end, a returned palette is never empty; a name ending in "#" gives one white entry.
    palette.push_back(ColorObject::GetColorFromString(rest.substr(0, sep)));
    if (sep == std::string_view::npos) break;
    rest = rest.substr(sep + 1);
  }
  return palette;
}

}  // namespace Supermarket_Game
