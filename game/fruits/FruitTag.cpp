/*
 * Lets the printed tag be dragged from the printer to the bag. Init sets the picture and gathers
 * the renderers; the drag handlers restyle those renderers, follow the pointer and finally raise
 * fruitTagDropped, leaving it to the listener to decide where the tag ends up.
 */
#include "game/fruits/FruitTag.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {

void FruitTag::Init(const SO_ColorableSprites* fruitData) {
  ColorObject* colour = picture ? picture.get() : gameObject()->GetComponent<ColorObject>();
  if (colour) {
    colour->Inicialization(fruitData, -1);
    FitPicture(colour->transform(), 0.36f);
  }
  // Gathered after the picture is set up, so renderers made by that step are in the list.
  spriteRenderers = RenderersBeneath(gameObject());
}

void FruitTag::OnBeginDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::grab);
  transform()->SetLocalRotation(0);
  for (auto& r : spriteRenderers) {
    if (!r) continue;
    // The mask confines the tag to the printer's opening, so it must be lifted for the tag to show
    // elsewhere.
    r->SetMaskInteraction(engine::SpriteMaskInteraction::None);
    r->SetSortingLayerName("Dragging");
  }
  engine::Tween::Kill(transform(), true);
  // A pulse stopped half way would leave the tag swollen.
  transform()->SetLocalScale({1, 1, 1});
  EventManager* hub = EventManager::current.get();
  if (hub && hub->tagPicked.HasHandlers()) hub->tagPicked();
}

void FruitTag::OnDrag(const engine::PointerEventData& e) {
  transform()->SetPosition(PointerWorld(e, transform()->position()));
}

void FruitTag::OnEndDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::drop);
  SetSortingLayer(spriteRenderers, "PlasticBag");
  EventManager* hub = EventManager::current.get();
  if (hub && hub->fruitTagDropped.HasHandlers()) hub->fruitTagDropped(transform());
}

}  // namespace Supermarket_Game
