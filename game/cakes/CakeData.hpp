#pragma once
// The cake shop's data: a kind of cake (its base, the icing colour sets it
// offers and its decorations) and one colour set. Loaded from
// "ScriptableObjects/Cakes"; the parts they name are assets of their own.
//
//   {"cakeBase": "ScriptableObjects/CakeParts/round_base",
//    "colorSets": ["ScriptableObjects/CakeColorSets/strawberry"],
//    "decorations": ["ScriptableObjects/CakeParts/round_berries"]}
//   {"colors": ["F4D9A8", "FF80AB"], "colorsDecoration": []}
//
// Assets are owned by engine::Resources and live for the whole run.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.hpp"
#include "engine/resources/DataAsset.hpp"

namespace Supermarket_Game {

class SO_ColorableSprites;

class SO_CakeColorSet : public engine::DataAsset {
 public:
  // One per paintable layer of a cake base: the first paints its lowest layer.
  std::vector<engine::Color> colors;
  std::vector<engine::Color> colorsDecoration;  // not read by the game

  const std::vector<engine::Color>& Colors() const { return colors; }
  void SetColors(std::vector<engine::Color> c) { colors = std::move(c); }
  const std::vector<engine::Color>& ColorsDecoration() const { return colorsDecoration; }
  void SetColorsDecoration(std::vector<engine::Color> c) { colorsDecoration = std::move(c); }
};

class SO_Cake : public engine::DataAsset {
 public:
  static constexpr const char* kFolder = "ScriptableObjects/Cakes";

  const SO_ColorableSprites* cakeBase = nullptr;
  std::vector<const SO_CakeColorSet*> colorSets;
  std::vector<const SO_ColorableSprites*> decorations;

  const SO_ColorableSprites* CakeBase() const { return cakeBase; }
  void SetCakeBase(const SO_ColorableSprites* b) { cakeBase = b; }
  const std::vector<const SO_CakeColorSet*>& ColorSets() const { return colorSets; }
  void SetColorSets(std::vector<const SO_CakeColorSet*> s) { colorSets = std::move(s); }
  const std::vector<const SO_ColorableSprites*>& Decorations() const { return decorations; }
  void SetDecorations(std::vector<const SO_ColorableSprites*> d) { decorations = std::move(d); }
};

// Colours are "RRGGBB" (a leading "#" allowed), read as the palettes in
// sprite names are. A part that does not load is left out with its error line.
void from_json(const nlohmann::json& j, SO_CakeColorSet& asset);
void from_json(const nlohmann::json& j, SO_Cake& asset);

}  // namespace Supermarket_Game
