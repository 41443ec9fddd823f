/*
 * Fills the cake assets from JSON. Colours are parsed in place, while bases, colour sets and
 * decorations are given as paths and loaded through engine::Resources, so the assets hold plain
 * pointers they do not own. Missing keys and bad entries leave a shorter list or a null base
 * instead of failing the load.
 */
#include "game/cakes/CakeData.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"

namespace Supermarket_Game {
namespace {

std::vector<engine::Color> ReadColors(const nlohmann::json& j, const char* key) {
  std::vector<engine::Color> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& entry : *it) {
    // An entry that is not a string becomes empty here, so the length test below reports and skips
    // it too.
    std::string hex = entry.is_string() ? entry.get<std::string>() : std::string();
    if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
    if (hex.size() < 6) {
      engine::Log::Warning("Cake colours: '{}' is not a colour RRGGBB; skipped", entry.dump());
      continue;
    }
    // Order matters, since colours are matched to layers by position: a skipped entry moves the
    // later ones down a place.
    out.push_back(ColorObject::GetColorFromString(hex));
  }
  return out;
}

template <class T>
std::vector<const T*> ReadParts(const nlohmann::json& j, const char* key) {
  std::vector<const T*> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& path : *it)
    if (path.is_string())
      if (const T* part = engine::Resources::Load<T>(path.get<std::string>())) out.push_back(part);
  return out;
}

}  // namespace

void from_json(const nlohmann::json& j, SO_CakeColorSet& asset) {
  asset.colors = ReadColors(j, "colors");
  asset.colorsDecoration = ReadColors(j, "colorsDecoration");
}

void from_json(const nlohmann::json& j, SO_Cake& asset) {
  // Without a usable path the base keeps the null it started with.
  if (auto it = j.find("cakeBase"); it != j.end() && it->is_string())
    asset.cakeBase = engine::Resources::Load<SO_ColorableSprites>(it->get<std::string>());
  asset.colorSets = ReadParts<SO_CakeColorSet>(j, "colorSets");
  asset.decorations = ReadParts<SO_ColorableSprites>(j, "decorations");
}

}  // namespace Supermarket_Game
