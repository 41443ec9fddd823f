/*
 * Turns a record into a pressable picture and reports the press. Init stores the shelf position
 * and the record, colours the picture, collects its renderers and sizes the hit circle from them.
 * A press switches the hit area off, moves those renderers to another sorting layer and passes the
 * transform to productPicked.
 */
#include "game/products/Product.hpp"

#include <algorithm>

#include "engine/input/Collider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {

void Product::Init(ProductRecord record) {
  initPosition = transform()->position();
  _productData = std::move(record);
  if (auto* colour = gameObject()->GetComponent<ColorObject>(); colour && _productData)
    colour->Inicialization(_productData->ColorableSprites, _productData->ColorIndex);
  spriteRenderers.clear();
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
  FitHitArea();
}

// Small and tall products share one template: the circle takes the size of
// the picture it is given, a little larger so small fingers find it.
void Product::FitHitArea() {
  auto* hit = gameObject()->GetComponent<engine::CircleCollider2D>();
  if (!hit || spriteRenderers.empty() || !spriteRenderers.back() || !spriteRenderers.back()->sprite()) return;
  const engine::Rect box = spriteRenderers.back()->sprite()->bounds();
  hit->SetOffset(box.center());
  // Half the longer side would just reach the edges; 0.55 adds a tenth, so a 1.0 by 0.6 picture
  // gets a radius of 0.55.
  hit->SetRadius(std::max(box.width, box.height) * 0.55f);
}

void Product::SetSortingLayer(const char* layer) {
  for (auto& r : spriteRenderers)
    if (r) r->SetSortingLayerName(layer);
}

void Product::SetTouchable(bool on) {
  if (auto* hit = gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(on);
}

void Product::OnPointerDown(const engine::PointerEventData&) {
  if (AudioManager::current) AudioManager::current->PlaySound(AudioManager::current->grab);
  // Switched off before the handlers run, so a second press cannot pick the same product again.
  SetTouchable(false);
  SetSortingLayer("Dragging");
  if (EventManager::current && EventManager::current->productPicked.HasHandlers())
    EventManager::current->productPicked(transform());
}

}  // namespace Supermarket_Game
