/*
 * Handles one fruit's input and look. Dragging and tapping both lift it to the "Dragging" layer,
 * enlarge it, switch off its hit area and end in Send, which raises fruitPicked with its
 * transform. Basket takes over from there and uses initPosition, SetHitArea and SetSortingLayer to
 * put a rejected fruit back.
 */
#include "game/fruits/Fruit.hpp"

#include "engine/input/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {
void Fruit::OnEnable() {
  if (EventManager::current) EventManager::current->fruitTip.Add<&Fruit::FruitTip>(this);
}

void Fruit::OnDisable() {
  if (EventManager::current) EventManager::current->fruitTip.Remove<&Fruit::FruitTip>(this);
}

// This world position is where Basket::Landed returns a rejected fruit, so the fruit must already
// be on its spot when Start runs.
void Fruit::Start() { initPosition = transform()->position(); }

void Fruit::Init(const SO_ColorableSprites* fruitData) {
  _fruitData = fruitData;
  if (auto* hit = gameObject()->GetComponent<engine::CircleCollider2D>(); hit && fruitData) {
    switch (fruitData->size) {
      case fruitSize::big: hit->SetRadius(0.35f); break;
      case fruitSize::medium: hit->SetRadius(0.25f); break;
      case fruitSize::small: hit->SetRadius(0.2f); break;
    }
  }
  if (auto* colour = gameObject()->GetComponent<ColorObject>()) colour->Inicialization(fruitData, -1);
  // Until this list is filled, SetSortingLayer has nothing to change; FruitBox also reads it
  // straight after Init.
  spriteRenderers = RenderersBeneath(gameObject());
}

void Fruit::FruitTip(const SO_ColorableSprites* fruitData) {
  // Kinds are compared by address, so the hint must carry the same data object that Init received.
  if (fruitData != _fruitData) return;
  // A repeated tip restarts the wiggle instead of stacking a second one.
  engine::Tween::Kill(transform(), true);
  engine::Tween::ShakeScale(transform(), 0.3f, engine::Vec3{0, 0.1f, 0}, 10, 0, true).SetDelay(0.2f);
}

// The qualified name reaches the free function; unqualified, the member would find itself and
// recurse without end.
engine::Vec2 Fruit::ClampIntoScreen(engine::Vec2 p) { return Supermarket_Game::ClampIntoScreen(p); }

void Fruit::SetHitArea(bool on) {
  if (auto* hit = gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(on);
}

void Fruit::SetSortingLayer(const char* layer) { Supermarket_Game::SetSortingLayer(spriteRenderers, layer); }

void Fruit::OnBeginDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::grab);
  SetSortingLayer("Dragging");
  engine::Tween::Scale(transform(), 1.3f, 0.2f);
}

void Fruit::OnDrag(const engine::PointerEventData& e) {
  // Stays off through the flight, so the fruit cannot be grabbed again before the basket has
  // judged it.
  SetHitArea(false);
  const engine::Vec3 world = PointerWorld(e, transform()->position());
  const engine::Vec2 p = ClampIntoScreen({world.x, world.y});
  transform()->SetPosition({p.x, p.y, 0});
}

void Fruit::OnEndDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::drop);
  Send();
}

// A tap does the whole of a drag in one call, without moving the fruit first.
void Fruit::OnPointerClick(const engine::PointerEventData&) {
  PlayClip(&AudioManager::click);
  engine::Tween::Scale(transform(), 1.3f, 0.2f);
  SetSortingLayer("Dragging");
  SetHitArea(false);
  Send();
}

void Fruit::Send() {
  EventManager* hub = EventManager::current.get();
  if (hub && hub->fruitPicked.HasHandlers()) hub->fruitPicked(transform());
}

}  // namespace Supermarket_Game
