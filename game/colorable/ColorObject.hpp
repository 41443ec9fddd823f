#pragma once
// Builds the layers of a picture under its own object and tints them with one
// colour index of their palettes (drawn at random unless the caller fixes
// it), so every layer shows the same colour variant. Works with sprite
// renderers and with UI images, whichever `LayerNoColor` carries. Objects
// that carry their own ColorObject are left to it, so pictures nest.

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Color.hpp"

namespace Supermarket_Game {

class IColorableLayers;

class ColorObject : public engine::Component {
 public:
  std::int32_t _colorIndex = -1;
  engine::Ref<engine::GameObject> LayerNoColor;
  const IColorableLayers* _colorableLayersData = nullptr;
  std::int32_t colorSize = 0;

  void Inicialization(const IColorableLayers* colorableLayersData, std::int32_t colorIndex = -1);
  void Inicialization();
  void SetLayers();
  void GetColorSize();
  void SetColorElements(std::int32_t colorIndex);
  void PaintLayers(const std::vector<engine::Color>& colors);

  static engine::Color GetColorFromString(std::string_view colorString);
  static int HexStringToInt(std::string_view hexString);
  static int HexLetterToInt(char c);
};

// Tints a UI background with the scene controller's list colour.
class ColorableBackground : public engine::Component {
 public:
  engine::Ref<engine::Component> backgroundImage;

 protected:
  void Start() override;
};

}  // namespace Supermarket_Game
