/*
 * Shows one fruit kind on a scale button and judges clicks on it. Two hub events gate it:
 * BagReadyToTag opens the button and PrintTag closes it. A click is compared with the controller's
 * current bag kind; a match raises PrintTag, which also closes the other listening buttons through
 * NonClicable, while a miss leaves the button open for another try.
 */
#include "game/fruits/FruitButton.hpp"

#include "engine/tween/Tween.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/FruitsWeightController.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {

void FruitButton::OnEnable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BagReadyToTag.Add<&FruitButton::Clickable>(this);
    hub->PrintTag.Add<&FruitButton::NonClicable>(this);
  }
}

void FruitButton::OnDisable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->BagReadyToTag.Remove<&FruitButton::Clickable>(this);
    hub->PrintTag.Remove<&FruitButton::NonClicable>(this);
  }
}

// The data is stored before the picture is looked up, so clicks are still judged when no
// ColorObject is found.
void FruitButton::Init(const SO_ColorableSprites* fruitData) {
  _fruitData = fruitData;
  ColorObject* colour = picture ? picture.get() : gameObject()->GetComponent<ColorObject>();
  if (!colour) return;
  colour->Inicialization(fruitData, -1);
  FitPicture(colour->transform(), 0.72f);
}

void FruitButton::OnPointerClick(const engine::PointerEventData&) {
  if (!clickable) return;
  FruitsWeightController* controller = FruitsWeightController::current.get();
  // The test on _fruitData matters because BagKind can return null, and two nulls would otherwise
  // count as a match.
  if (controller && _fruitData && controller->BagKind() == _fruitData) {
    PlayClip(&AudioManager::correct);
    engine::Tween::Kill(transform(), true);
    engine::Tween::ShakeScale(transform(), 0.1f, engine::Vec3{0.1f, 0.1f, 0.1f}, 10, 0, true);
    EventManager* hub = EventManager::current.get();
    if (hub && hub->PrintTag.HasHandlers()) hub->PrintTag(_fruitData);
    return;
  }
  PlayClip(&AudioManager::wrong);
  // A shake on top of a shake would leave the button tilted.
  engine::Tween::Kill(transform(), true);
  engine::Tween::ShakeRotation(transform(), 0.8f, engine::Vec3{0, 0, 140}, 10, 0, true);
}

}  // namespace Supermarket_Game
