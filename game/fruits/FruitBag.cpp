/*
 * Takes a bag from weighing to the basket, led by hub events. Init fills it with pictures,
 * TagPrinted shows the tag's spot, TagPicked makes the spot pulse and TagDropped calms it.
 * TagSticked hides the spot and enables the bag's collider, after which the drag handlers report
 * bagPicked and bagDropped to the hub.
 */
#include "game/fruits/FruitBag.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/fruits/StandMotion.hpp"

namespace Supermarket_Game {

void FruitBag::OnEnable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->TagPrinted.Add<&FruitBag::TagPrinted>(this);
    hub->tagPicked.Add<&FruitBag::TagPicked>(this);
    hub->fruitTagDropped.Add<&FruitBag::TagDropped>(this);
    hub->TagSticked.Add<&FruitBag::TagSticked>(this);
  }
}

void FruitBag::OnDisable() {
  if (EventManager* hub = EventManager::current.get()) {
    hub->TagPrinted.Remove<&FruitBag::TagPrinted>(this);
    hub->tagPicked.Remove<&FruitBag::TagPicked>(this);
    hub->fruitTagDropped.Remove<&FruitBag::TagDropped>(this);
    hub->TagSticked.Remove<&FruitBag::TagSticked>(this);
  }
}

void FruitBag::Init(const SO_ColorableSprites* fruitData, std::int32_t quantity) {
  // All groups are hidden first, so at most the chosen one is visible.
  for (auto* group : {Fruit1Placeholder.get(), Fruit2Placeholder.get(), Fruit3Placeholder.get()})
    if (group) group->gameObject()->SetActive(false);
  // Any quantity other than 2 or 3, zero included, falls to the single-fruit group.
  engine::Transform* group = quantity == 2 ? Fruit2Placeholder.get() : quantity == 3 ? Fruit3Placeholder.get()
                                                                                     : Fruit1Placeholder.get();
  if (!group) return;
  group->gameObject()->SetActive(true);
  if (!Fruit) return;
  // The group's children are the spots, so the number of pictures comes from the group's layout
  // and not from the quantity itself.
  for (int i = 0; i < group->childCount(); ++i) {
    engine::GameObject* picture = engine::Instantiate(Fruit.get(), group->GetChild(i));
    picture->transform()->SetLocalPosition({0, 0, 0});
    picture->SetActive(true);
    if (auto* colour = picture->GetComponent<ColorObject>()) colour->Inicialization(fruitData, -1);
    FitPicture(picture->transform(), 0.62f);
  }
}

void FruitBag::TagPrinted() {
  if (tagPlaceholder) tagPlaceholder->gameObject()->SetActive(true);
}

void FruitBag::TagPicked() {
  if (!tagPlaceholder) return;
  // The pulse is relative, so an old one must end before the next begins, or the new one would add
  // to a scale already in motion. From a scale of 1 the spot swings up to 1.2 and back.
  pulse_.Kill(true);
  pulse_ = engine::Tween::Scale(tagPlaceholder.get(), 0.2f, 0.5f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
}

void FruitBag::StopPulse() {
  pulse_.Kill(true);
  // The reset does not depend on where in its swing the endless pulse was ended.
  if (tagPlaceholder) tagPlaceholder->SetLocalScale({1, 1, 1});
}

void FruitBag::TagDropped(engine::Transform*) { StopPulse(); }

void FruitBag::TagSticked() {
  StopPulse();
  if (tagPlaceholder) tagPlaceholder->gameObject()->SetActive(false);
  if (auto* hit = gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(true);
}

void FruitBag::OnBeginDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::grab);
  EventManager* hub = EventManager::current.get();
  if (hub && hub->bagPicked.HasHandlers()) hub->bagPicked();
  // The renderers are gathered anew on each call, so whatever has been put beneath the bag since
  // is moved along with it.
  SetSortingLayer(RenderersBeneath(gameObject()), "Dragging");
}

void FruitBag::OnDrag(const engine::PointerEventData& e) {
  // Unlike Fruit::OnDrag, this applies no screen clamp of its own.
  transform()->SetPosition(PointerWorld(e, transform()->position()));
}

void FruitBag::OnEndDrag(const engine::PointerEventData&) {
  PlayClip(&AudioManager::drop);
  // Restored before bagDropped is raised, so a handler that picks another layer has the last word.
  SetSortingLayer(RenderersBeneath(gameObject()), "PlasticBag");
  EventManager* hub = EventManager::current.get();
  if (hub && hub->bagDropped.HasHandlers()) hub->bagDropped(transform());
}

}  // namespace Supermarket_Game
