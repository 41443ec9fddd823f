/*
 * Turns a drag or a tap on a toy into a fruitPicked event that carries the toy's transform. The
 * toy grows and moves to the Dragging layer, its hit area is switched off by the drag or the tap,
 * and Send leaves the rest to the event's handlers, such as the basket. Init must run first, since
 * it fills the renderer list that the layer changes work on.
 */
#include "game/toys/Toy.hpp"

#include "engine/input/Collider2D.hpp"
#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {

void Toy::Init(const SO_ColorableSprites* toyData) {
  _toyData = toyData;
  if (auto* colour = gameObject()->GetComponent<ColorObject>()) colour->Inicialization(toyData, -1);
  spriteRenderers = RenderersBeneath(gameObject());
}

// The namespace qualifier is required: the member hides the free function of the same name, so a
// bare call would recurse without end.
engine::Vec2 Toy::ClampIntoScreen(engine::Vec2 p) { return Supermarket_Game::ClampIntoScreen(p); }

void Toy::SetSortingLayer(const char* layer) { Supermarket_Game::SetSortingLayer(spriteRenderers, layer); }

void Toy::DisableHitArea() {
  if (auto* hit = gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(false);
}

void Toy::OnBeginDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::grab);
  SetSortingLayer("Dragging");
  engine::Tween::Scale(transform(), 1.3f, 0.2f);
}

void Toy::OnDrag(const engine::PointerEventData& e) {
  DisableHitArea();
  const engine::Vec3 world = PointerWorld(e, transform()->position());
  const engine::Vec2 p = ClampIntoScreen({world.x, world.y});
  transform()->SetPosition({p.x, p.y, 0});
}

void Toy::OnEndDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::drop);
  Send();
}

void Toy::OnPointerClick(const engine::PointerEventData&) {
  PlayClip(&AudioManager::click);
  engine::Tween::Scale(transform(), 1.3f, 0.2f);
  SetSortingLayer("Dragging");
  DisableHitArea();
  Send();
}

void Toy::Send() {
  EventManager* hub = EventManager::current.get();
  if (hub && hub->fruitPicked.HasHandlers()) hub->fruitPicked(transform());
}

}  // namespace Supermarket_Game
