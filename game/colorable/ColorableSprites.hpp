#pragma once
// Layered pictures whose colours vary: layer 0 is the untinted top layer, the
// others are tinted with an entry of the palette carried in their sprite
// names ("apple_body#FF0000_00FF00_FFFF00").

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.hpp"
#include "engine/resources/DataAsset.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace engine {
class Sprite;
}

namespace Supermarket_Game {

class IColorableLayers {
 public:
  virtual ~IColorableLayers() = default;
  virtual const std::vector<const engine::Sprite*>& Sprites() const = 0;
};

class SO_ColorableSprites : public engine::DataAsset, public IColorableLayers {
 public:
  fruitSize size = fruitSize::small;
  std::vector<const engine::Sprite*> sprites;
  const std::vector<const engine::Sprite*>& Sprites() const override { return sprites; }
};

// Reads {"size": 0|1|2 or "small"..., "sprites": ["name", ...]}; sprite names
// are looked up in the sprite registry.
void from_json(const nlohmann::json& j, SO_ColorableSprites& asset);

// The palette in a sprite name: exactly one "#", entries split by "_".
// Absent when the name does not split into exactly two parts.
std::optional<std::vector<engine::Color>> PaletteOf(std::string_view spriteName);

}  // namespace Supermarket_Game
