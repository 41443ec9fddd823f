#pragma once
// Cuts the renderers that interact with masks: where the mask sprite's alpha
// is above `alphaCutoff`, VisibleInsideMask renderers show and
// VisibleOutsideMask renderers are hidden. The mask itself is not drawn.
// Several masks add up. With a custom range the mask only affects renderers
// sorted after (back layer, back order) and up to (front layer, front order)
// inclusive; otherwise it affects every layer.
//
//   auto* m = basket->AddComponent<engine::SpriteMask>();
//   m->SetSprite(engine::Sprites::Find("basket_inside"));
//   m->SetCustomRange(true); m->SetFrontSortingLayerName("FrontBasket"); m->SetBackSortingLayerName("BackBasket");
//
// Owned by its game object; only enabled masks on active objects count.

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Registry.hpp"

namespace engine {

class Sprite;

class SpriteMask final : public Component, public Registered<SpriteMask> {
 public:
  ~SpriteMask() override;

  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  float alphaCutoff() const { return cutoff_; }
  void SetAlphaCutoff(float c) { cutoff_ = c < 0 ? 0 : (c > 1 ? 1 : c); }

  bool isCustomRangeActive() const { return customRange_; }
  void SetCustomRange(bool on) { customRange_ = on; }
  const std::string& frontSortingLayerName() const { return frontLayer_; }
  void SetFrontSortingLayerName(std::string name) { frontLayer_ = std::move(name); }
  int frontSortingOrder() const { return frontOrder_; }
  void SetFrontSortingOrder(int o) { frontOrder_ = o; }
  const std::string& backSortingLayerName() const { return backLayer_; }
  void SetBackSortingLayerName(std::string name) { backLayer_ = std::move(name); }
  int backSortingOrder() const { return backOrder_; }
  void SetBackSortingOrder(int o) { backOrder_ = o; }


 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:

  const Sprite* sprite_ = nullptr;
  float cutoff_ = 0.2f;
  bool customRange_ = false;
  std::string frontLayer_ = "Default";
  int frontOrder_ = 0;
  std::string backLayer_ = "Default";
  int backOrder_ = 0;
};

}  // namespace engine
