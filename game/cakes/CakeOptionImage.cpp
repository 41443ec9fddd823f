/*
 * Turns a tap or a drag on a panel icon into a piece and one event for the shop. Both ways go
 * through MakePiece and end in Selected, which picks the event by the shop's current step. The
 * drag makes its piece at the start and moves it along, the tap makes it and reports it at once.
 * _currentCakeOption carries the piece between these calls.
 */
#include "game/cakes/CakeOptionImage.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/cakes/CakeData.hpp"
#include "game/cakes/CakeOption.hpp"
#include "game/cakes/CakesController.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"

namespace Supermarket_Game {
namespace {

// With no controller the step reads as End, for which Selected sends no choice event.
CakesController::State StateNow() {
  const CakesController* c = CakesController::current.get();
  return c ? c->currentState : CakesController::State::End;
}

}  // namespace

void CakeOptionImage::Init(const SO_Cake* cake) {
  _cake = cake;
  if (auto* colour = gameObject()->GetComponent<ColorObject>(); colour && cake) colour->Inicialization(cake->cakeBase, -1);
}

// Painting comes last, because the call to Init sets up the layers that the colours go on.
void CakeOptionImage::Init(const SO_ColorableSprites* sprites, const SO_CakeColorSet* colors) {
  _colors = colors;
  Init(sprites);
  if (auto* colour = gameObject()->GetComponent<ColorObject>(); colour && colors) colour->PaintLayers(colors->colors);
}

void CakeOptionImage::Init(const SO_ColorableSprites* sprites) {
  _colorableSprites = sprites;
  auto* colour = gameObject()->GetComponent<ColorObject>();
  if (!colour) return;
  // A decoration is shown on the chosen cake's base.
  const CakesController* c = CakesController::current.get();
  // The base goes in before the decoration's own sprites. This reads the controller's step, so the
  // controller must have set it before it fills the panel.
  if (StateNow() == CakesController::State::Decoration && c && c->_currentCake)
    colour->Inicialization(c->_currentCake->cakeBase, -1);
  colour->Inicialization(sprites, -1);
}

// Viewport coordinates run from 0 to 1 across the screen, so a point at x = 1.3 is pulled back to
// the right edge at 1.0. Without a main camera the point is returned as it came.
engine::Vec2 CakeOptionImage::ClampIntoScreen(engine::Vec2 world) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return world;
  engine::Vec3 viewport = cam->WorldToViewportPoint({world.x, world.y, 0});
  viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
  viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
  return cam->ViewportToWorldPoint(viewport).xy();
}

CakeOption* CakeOptionImage::MakePiece() {
  if (!_GO_cakeOption) return nullptr;
  engine::GameObject* piece = engine::Instantiate(_GO_cakeOption.get());
  piece->SetActive(true);
  // Only the newest piece is remembered. An earlier one is not destroyed here; the controller does
  // that when the new piece takes its slot.
  _currentCakeOption = piece;
  auto* option = piece->GetComponent<CakeOption>();
  // Init reads _cake, _colors and the sprites from this option, so they must be set before the
  // first gesture.
  if (option) option->Init(this);
  return option;
}

void CakeOptionImage::PutOnLayer(const char* layer) {
  if (!_currentCakeOption) return;
  for (auto* r : _currentCakeOption->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName(layer);
}

void CakeOptionImage::OnBeginDrag(const engine::PointerEventData&) {
  dragging = true;
  MakePiece();
  PutOnLayer("Dragging");
}

void CakeOptionImage::OnDrag(const engine::PointerEventData& e) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !_currentCakeOption) return;
  // The piece's centre is clamped, not its edges, so up to half of it can hang off the screen.
  const engine::Vec2 at = ClampIntoScreen(cam->ScreenToWorldPoint({e.position.x, e.position.y, 0}).xy());
  _currentCakeOption->transform()->SetPosition({at.x, at.y, 0});
}

void CakeOptionImage::OnEndDrag(const engine::PointerEventData&) {
  dragging = false;
  // Back to the normal layer before the shop hears of the piece, since from then on it is part of
  // the cake.
  PutOnLayer("Gameplay");
  Selected();
}

void CakeOptionImage::OnPointerClick(const engine::PointerEventData&) {
  // A click during a drag would make a second piece for the same gesture.
  if (dragging) return;
  MakePiece();
  Selected();
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->click);
}

// Needs the piece to exist already. cakeOptionClicked goes out first in every step, then the event
// of the current step. The piece may be null when there is no prefab or it has no CakeOption; the
// controller's handlers for base, decoration and box ignore that.
void CakeOptionImage::Selected() {
  EventManager* hub = EventManager::current.get();
  if (!hub) return;
  if (hub->cakeOptionClicked.HasHandlers()) hub->cakeOptionClicked();
  auto* piece = _currentCakeOption ? _currentCakeOption->GetComponent<CakeOption>() : nullptr;
  switch (StateNow()) {
    case CakesController::State::Base:
      if (hub->cakeBaseSelected.HasHandlers()) hub->cakeBaseSelected(piece);
      break;
    case CakesController::State::Color:
      // Only the colours count: the piping bag itself goes.
      if (_currentCakeOption) engine::Object::Destroy(_currentCakeOption.get());
      if (hub->cakeColorSelected.HasHandlers()) hub->cakeColorSelected(_colors);
      break;
    case CakesController::State::Decoration:
      if (hub->cakeDecorationSelected.HasHandlers()) hub->cakeDecorationSelected(piece);
      break;
    case CakesController::State::Box:
      if (hub->cakeBoxSelected.HasHandlers()) hub->cakeBoxSelected(piece);
      break;
    case CakesController::State::End: break;
  }
}

}  // namespace Supermarket_Game
