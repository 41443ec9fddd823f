#pragma once
// Draws one sprite at its game object's transform, tinted by `color`
// (multiplied with the sprite's pixels, alpha included). Renderers are drawn
// by sorting layer, then sorting order, then depth: a smaller z is nearer and
// drawn on top.
//
//   auto* r = go->AddComponent<engine::SpriteRenderer>();
//   r->SetSprite(engine::Sprites::Find("apple_top"));
//   r->SetSortingLayerName("Gameplay");
//
// Owned by its game object. Only enabled renderers on active objects draw;
// they are kept in a registry, so drawing never walks the scene.

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/Registry.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SortingLayers.hpp"

namespace engine {

class Sprite;

class SpriteRenderer final : public Component, public Registered<SpriteRenderer> {
 public:
  ~SpriteRenderer() override;

  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Mirror the picture about the object's origin (the sprite's pivot).
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  // Layers are named in SortingLayers; an unknown name draws on "Default"
  // (one error line). The ID is the layer's index in that list.
  const std::string& sortingLayerName() const { return layerName_; }
  void SetSortingLayerName(std::string name);
  int sortingLayerID() const { return layerGeneration_ == SortingLayers::generation() ? layerIndex_ : ResolveLayer(); }
  void SetSortingLayerID(int id);
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  // World-space box around the drawn sprite; empty at the object's position
  // when there is no sprite.
  Rect bounds() const;

  // Enabled renderers on active objects, in no particular order.
  // When this renderer last became enabled: the tie-breaker of equal sorts.

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int ResolveLayer() const;

  const Sprite* sprite_ = nullptr;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  std::string layerName_ = "Default";
  mutable int layerIndex_ = 0;
  mutable std::uint32_t layerGeneration_ = 0;
  int order_ = 0;
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
};

}  // namespace engine
