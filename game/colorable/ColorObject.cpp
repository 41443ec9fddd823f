/*
 * Stacks a picture's sprites as copies of one base object and tints those whose sprite name
 * carries a palette. Inicialization runs the steps in the order they depend on: SetLayers hands
 * out the sprites, GetColorSize reads the palette length from them, and SetColorElements needs
 * that length to draw an index. PaintLayers is a separate way in, with the colours given by the
 * caller.
 */
#include "game/colorable/ColorObject.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/Placement.hpp"
#include "game/framework/SceneController.hpp"

namespace Supermarket_Game {
namespace {

std::optional<std::vector<engine::Color>> PaletteOfSprite(const engine::Sprite* sprite) {
  if (!sprite) return std::nullopt;
  return PaletteOf(sprite->name());
}

// Tints with entry `index` of the sprite's own palette; an index the palette
// cannot serve leaves the colour as it is.
template <class Graphic>
void Tint(Graphic* g, const std::vector<engine::Color>& palette, int index) {
  if (index < 0 || index >= static_cast<int>(palette.size())) {
    engine::Log::Warning("Colour index {} is outside the palette of '{}'", index, g->gameObject()->name());
    return;
  }
  g->SetColor(palette[static_cast<std::size_t>(index)]);
}

}  // namespace

// Expects a hex digit in either case: 'c' gives 12, '7' gives 7. Other characters are not rejected
// and yield an offset from '0'.
int ColorObject::HexLetterToInt(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'F') return 10 + (u - 'A');
  return u - '0';
}

// Reads the first two characters as one byte: "7F" gives 16 * 7 + 15 = 127. Shorter input gives 0.
int ColorObject::HexStringToInt(std::string_view hexString) {
  if (hexString.size() < 2) return 0;
  return 16 * HexLetterToInt(hexString[0]) + HexLetterToInt(hexString[1]);
}

engine::Color ColorObject::GetColorFromString(std::string_view colorString) {
  if (colorString.size() < 6) {
    engine::Log::Warning("Palette entry '{}' is shorter than six hex digits; drawn white", colorString);
    return engine::Color::White();
  }
  // 1/256, not 1/255: FF reads as 0.99609375, as the palettes were tuned.
  auto channel = [&](std::size_t at) {
    // "80" is 128 and gives 0.5. The clamp catches values outside 0 to 1 that non-hex characters
    // can produce.
    return std::clamp(static_cast<float>(HexStringToInt(colorString.substr(at, 2))) * 0.00390625f, 0.0f, 1.0f);
  };
  return {channel(0), channel(2), channel(4), 1.0f};
}

void ColorObject::Inicialization(const IColorableLayers* colorableLayersData, std::int32_t colorIndex) {
  _colorableLayersData = colorableLayersData;
  _colorIndex = colorIndex;
  Inicialization();
}

void ColorObject::Inicialization() {
  // Without a base object or layer data no layers are built, and the tinting works on the children
  // already there.
  if (LayerNoColor && _colorableLayersData) SetLayers();
  GetColorSize();
  SetColorElements(_colorIndex);
}

// Layer 0 goes on the base object itself, and layers n - 1 down to 1 become copies of it. Copies
// keep the base's other settings, so whatever they should share must be set on the base before the
// loops.
void ColorObject::SetLayers() {
  const auto& sprites = _colorableLayersData->Sprites();
  const int n = static_cast<int>(sprites.size());
  if (n == 0) return;
  engine::GameObject* base = LayerNoColor.get();
  if (auto* image = base->GetComponent<engine::ui::Image>()) {
    image->SetSprite(sprites[0]);
    for (int q = n - 1; q >= 1; --q) {
      engine::GameObject* copy = engine::Instantiate(base, transform());
      copy->GetComponent<engine::ui::Image>()->SetSprite(sprites[static_cast<std::size_t>(q)]);
      copy->SetName("Layer_" + std::to_string(q));
      copy->transform()->SetAsLastSibling();
      // One step back from the end puts each copy just before the base, if the base was the last
      // child. With four sprites the children end as 3, 2, 1, base.
      copy->transform()->SetSiblingIndex(copy->transform()->GetSiblingIndex() - 1);
    }
    return;
  }
  auto* renderer = base->GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  renderer->SetSprite(sprites[0]);
  // At y = -1.5 this adds 150 to the order, so objects lower on the screen draw in front. It has
  // to come before the loop, because the copies take over the base's order.
  if (gameObject()->GetComponent<ZPosByYPos>())
    renderer->SetSortingOrder(renderer->sortingOrder() - static_cast<int>(transform()->position().y * 100.0f));
  for (int q = n - 1; q >= 1; --q) {
    engine::GameObject* copy = engine::Instantiate(base, transform());
    copy->SetName("Layer_" + std::to_string(q));
    // Each copy goes to the front of the child list, so four sprites end as 1, 2, 3, base.
    // PaintLayers counts on this order.
    copy->transform()->SetAsFirstSibling();
    auto* r = copy->GetComponent<engine::SpriteRenderer>();
    r->SetSprite(sprites[static_cast<std::size_t>(q)]);
    // Layer q is drawn q steps behind the base: with a base order of 10, layer 3 gets 7.
    r->SetSortingOrder(r->sortingOrder() - q);
  }
}

// The first palette found sets the size, sprite renderers before images. If no sprite has one,
// colorSize keeps its value.
void ColorObject::GetColorSize() {
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (auto palette = PaletteOfSprite(r->sprite())) {
      colorSize = static_cast<std::int32_t>(palette->size());
      return;
    }
  for (auto* image : gameObject()->GetComponentsInChildren<engine::ui::Image>())
    if (auto palette = PaletteOfSprite(image->sprite())) {
      colorSize = static_cast<std::int32_t>(palette->size());
      return;
    }
}

// Sprite renderers follow the stored _colorIndex, images the argument; Inicialization passes the
// same value for both.
void ColorObject::SetColorElements(std::int32_t colorIndex) {
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (r->gameObject()->GetComponent<ColorObject>()) continue;
    auto palette = PaletteOfSprite(r->sprite());
    if (!palette) continue;
    // Drawn at the first layer with a palette and stored, so the other renderers and later calls
    // use the same index. The upper bound is exclusive: a size of 3 gives 0, 1 or 2.
    if (_colorIndex == -1) _colorIndex = engine::Random::Range(0, colorSize);
    Tint(r, *palette, _colorIndex);
  }
  bool drawn = false;
  for (auto* image : gameObject()->GetComponentsInChildren<engine::ui::Image>()) {
    if (image->gameObject()->GetComponent<ColorObject>()) continue;
    auto palette = PaletteOfSprite(image->sprite());
    if (!palette) continue;
    // Images draw once per call and do not store the index.
    if (colorIndex == -1 && !drawn) {
      colorIndex = engine::Random::Range(0, colorSize);
      drawn = true;
    }
    Tint(image, *palette, colorIndex);
  }
}

void ColorObject::PaintLayers(const std::vector<engine::Color>& colors) {
  auto renderers = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>();
  auto images = gameObject()->GetComponentsInChildren<engine::ui::Image>();
  const int m = static_cast<int>(renderers.size());
  const int p = static_cast<int>(images.size());
  const int count = static_cast<int>(colors.size());
  // Relies on the child order SetLayers leaves. With four renderers, colour 0 goes to index 2, the
  // deepest layer, and colour 2 to index 0; index 3, the base, is not tinted. Spare colours are
  // ignored, and layers without one keep theirs.
  for (int k = 0; k <= m - 2 && k < count; ++k) renderers[static_cast<std::size_t>(m - 2 - k)]->SetColor(colors[static_cast<std::size_t>(k)]);
  // Image copies already stand deepest first, so this loop counts upwards and still gives colour 0
  // to the deepest layer.
  for (int k = 0; k <= p - 2 && k < count; ++k) images[static_cast<std::size_t>(k)]->SetColor(colors[static_cast<std::size_t>(k)]);
}

void ColorableBackground::Start() {
  auto* image = gameObject()->GetComponent<engine::ui::Image>();
  backgroundImage = image;
  if (!image) return;
  // Without a scene controller the image keeps its own colour.
  if (auto* controller = engine::FindObjectOfType<SceneController>()) image->SetColor(controller->colorLista);
}

}  // namespace Supermarket_Game
