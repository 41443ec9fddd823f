/*
 * Runs the weighing scene one bag at a time. SetUpScale turns the picked fruit counts into a queue
 * of kinds in FruitsData, and NewBag brings in the bag for currentFruitIndex. From there hub
 * events carry the round: BagReadyToTag opens the buttons, PrintTag prints a tag, TagDropped
 * sticks it or sends it back, and BagPicked and BagDropped handle the carry to the basket. A bag
 * that lands there calls NextBag, which starts the next round or ends the scene.
 */
#include "game/fruits/FruitsWeightController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/fruits/FruitBag.hpp"
#include "game/fruits/FruitButton.hpp"
#include "game/fruits/FruitStandDraws.hpp"
#include "game/fruits/FruitTag.hpp"
#include "game/fruits/StandMotion.hpp"
#include "game/supermarket/ShoppingList.hpp"

namespace Supermarket_Game {
namespace {

// A drop exactly at the reach counts, whatever the float rounding of the
// positions on the way.
bool Within(engine::Vec3 a, engine::Vec3 b, float reach) {
  constexpr float kSlack = 1e-4f;
  // Each axis is tested alone, so the zone is a square: with reach 1, offsets of 0.9 and 0.9 count
  // although the straight distance is about 1.27.
  return std::abs(a.x - b.x) <= reach + kSlack && std::abs(a.y - b.y) <= reach + kSlack;
}

}  // namespace

void FruitsWeightController::Awake() { current = this; }

void FruitsWeightController::OnEnable() {
  SceneController::OnEnable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->PrintTag.Add<&FruitsWeightController::PrintTag>(this);
    hub->fruitTagDropped.Add<&FruitsWeightController::TagDropped>(this);
    hub->bagPicked.Add<&FruitsWeightController::BagPicked>(this);
    hub->bagDropped.Add<&FruitsWeightController::BagDropped>(this);
  }
}

void FruitsWeightController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->PrintTag.Remove<&FruitsWeightController::PrintTag>(this);
    hub->fruitTagDropped.Remove<&FruitsWeightController::TagDropped>(this);
    hub->bagPicked.Remove<&FruitsWeightController::BagPicked>(this);
    hub->bagDropped.Remove<&FruitsWeightController::BagDropped>(this);
  }
}

void FruitsWeightController::Start() {
  SceneController::Start();
  SetUpScale(engine::Resources::LoadAll<SO_ColorableSprites>("ScriptableObjects/Fruits"));
}

// FruitsData has two roles here: first it holds all the given kinds, as the pool for the buttons,
// then it is rebuilt as the queue of bags. A picked kind that got no button is left out, since no
// button could print its tag and its round would never end.
void FruitsWeightController::SetUpScale(const std::vector<const SO_ColorableSprites*>& kinds) {
  FruitsData = kinds;
  std::vector<const SO_ColorableSprites*> picked;
  if (GameManager* gm = GameManager::current.get())
    for (const auto& [kind, count] : gm->fruitsPicked)
      if (kind && count > 0) picked.push_back(kind);
  const auto onButtons = DrawButtonKinds(static_cast<int>(weightButtons.size()), picked, FruitsData);
  for (std::size_t i = 0; i < weightButtons.size(); ++i) {
    if (!weightButtons[i]) continue;
    // A button the content could not fill is left out rather than shown blank.
    weightButtons[i]->SetActive(onButtons[i] != nullptr);
    if (auto* button = weightButtons[i]->GetComponent<FruitButton>(); button && onButtons[i]) button->Init(onButtons[i]);
  }
  // Only kinds that have a button can be weighed.
  FruitsData.clear();
  for (const SO_ColorableSprites* kind : picked)
    if (std::find(onButtons.begin(), onButtons.end(), kind) != onButtons.end()) FruitsData.push_back(kind);
  currentFruitIndex = 0;
  if (FruitsData.empty()) {
    engine::Log::Warning("Fruit scale: no picked fruit to weigh");
    // With an empty queue NextBag finds no further bag and goes straight to the ending.
    NextBag();
    return;
  }
  NewBag(FruitsData.front(), CountOf(FruitsData.front()));
}

// Falls back to 1 when there is no GameManager or no entry for the kind, so NewBag still gets a
// usable quantity.
std::int32_t FruitsWeightController::CountOf(const SO_ColorableSprites* fruitData) const {
  GameManager* gm = GameManager::current.get();
  const std::int32_t* count = gm ? gm->fruitsPicked.Find(fruitData) : nullptr;
  return count ? *count : 1;
}

// Null when the index is outside the queue, as with an empty one. The index stays put after the
// last bag, so the last kind is still returned then.
const SO_ColorableSprites* FruitsWeightController::BagKind() const {
  if (currentFruitIndex < 0 || currentFruitIndex >= static_cast<std::int32_t>(FruitsData.size())) return nullptr;
  return FruitsData[static_cast<std::size_t>(currentFruitIndex)];
}

void FruitsWeightController::NewBag(const SO_ColorableSprites* fruitData, std::int32_t quantity) {
  if (!fruitBag || !bagStartPosition || !bagEndPosition) {
    engine::Log::Error("Fruit scale: no bag template or bag spots");
    return;
  }
  engine::GameObject* bag = engine::Instantiate(fruitBag.get(), bagStartPosition->position(), 0.0f);
  bag->SetActive(true);
  currentBag = bag;
  if (auto* b = bag->GetComponent<FruitBag>()) b->Init(fruitData, quantity);
  // The controller may be gone when the tween ends, so the callback tests this reference first.
  engine::Ref<FruitsWeightController> self = this;
  engine::Tween::Sequence()
      .Append(engine::Tween::Jump(bag->transform(), bagEndPosition->position(), 1.5f, 1, 1.0f).SetEase(engine::Ease::InOutSine))
      .Append(engine::Tween::PunchScale(bag->transform(), {0.2f, 0, 0}, 0.2f, 0, 1))
      .OnComplete([self] {
        if (!self) return;
        PlayClip(&AudioManager::drop);
        EventManager* hub = EventManager::current.get();
        // Raised only after both the jump and the punch, so the buttons stay closed while the bag
        // is moving in.
        if (hub && hub->BagReadyToTag.HasHandlers()) hub->BagReadyToTag();
      });
}

// Runs from the same PrintTag event that closes the buttons, so no second tag is asked for until
// BagReadyToTag is raised again.
void FruitsWeightController::PrintTag(const SO_ColorableSprites* fruitData) {
  if (!GO_PrintTag || !printTagStartPosition || !printTagEndPosition) return;
  engine::GameObject* tag = engine::Instantiate(GO_PrintTag.get(), printTagStartPosition->position(),
                                                printTagStartPosition->rotation());
  tag->SetActive(true);
  currentTag = tag;
  if (auto* t = tag->GetComponent<FruitTag>()) t->Init(fruitData);
  engine::Tween::Move(tag->transform(), printTagEndPosition->position(), 0.4f).OnComplete([] {
    EventManager* hub = EventManager::current.get();
    if (hub && hub->TagPrinted.HasHandlers()) hub->TagPrinted();
  });
}

void FruitsWeightController::TagDropped(engine::Transform* tag) {
  if (!tag || !bagEndPosition) return;
  auto* bag = currentBag ? currentBag->GetComponent<FruitBag>() : nullptr;
  if (bag && bag->tagPlaceholder && Within(tag->position(), bagEndPosition->position(), kTagReach)) {
    engine::Tween::Move(tag, bag->tagPlaceholder->position(), 0.2f).OnComplete([] { PlayClip(&AudioManager::correct); });
    // A stuck tag must not be dragged again; as a child of the bag it then travels with it to the
    // basket.
    if (auto* hit = tag->gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(false);
    tag->SetParent(currentBag->transform(), true);
    EventManager* hub = EventManager::current.get();
    if (hub && hub->TagSticked.HasHandlers()) hub->TagSticked();
    return;
  }
  const engine::Vec3 rest = printTagRestPosition ? printTagRestPosition->position() : tag->position();
  engine::Ref<engine::Transform> back = tag;
  // The jump rises with the drop height: from y 1.95 to a rest at -0.6 it is 2.55 + 1.5 = 4.05.
  engine::Tween::Jump(tag, rest, (tag->position().y - rest.y) + 1.5f, 1, 0.6f)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([back] {
        PlayClip(&AudioManager::wrong);
        // This pulse has no end of its own; FruitTag::OnBeginDrag kills it and resets the scale.
        if (back)
          engine::Tween::Scale(back.get(), 0.1f, 0.6f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
      });
}

void FruitsWeightController::BagPicked() {
  if (!basketPosition) return;
  basketPulse_.Kill();
  basketPulse_ = engine::Tween::Scale(basketPosition.get(), 0.05f, 0.6f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
}

void FruitsWeightController::BagDropped(engine::Transform* bag) {
  if (!bag || !basketPosition) return;
  basketPulse_.Kill();
  // A pulse killed midway would leave the basket enlarged, so its scale is set back.
  basketPosition->SetLocalScale({1, 1, 1});
  // A miss leaves the collider as it is, so the bag can be picked up again after it slides back.
  if (!Within(bag->position(), basketPosition->position(), kBasketReach)) {
    if (!bagEndPosition) return;
    engine::Tween::Move(bag, bagEndPosition->position(), 0.2f).OnComplete([] { PlayClip(&AudioManager::wrong); });
    return;
  }
  const engine::Vec3 into = basketPlaceholder ? basketPlaceholder->position() : basketPosition->position();
  engine::Tween::Scale(bag, 0.4f, 0.2f);
  engine::Ref<FruitsWeightController> self = this;
  engine::Tween::Jump(bag, into, 1.5f, 1, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([self] {
    if (!self) return;
    if (self->basketPosition)
      engine::Tween::PunchScale(self->basketPosition.get(), {0.05f, 0, 0}, 0.2f, 0, 1).OnComplete([] {
        PlayClip(&AudioManager::correct);
      });
    self->NextBag();
  });
  // Switched off at once, so the bag cannot be grabbed in flight and dropped a second time, which
  // would check it out twice.
  if (auto* hit = bag->gameObject()->GetComponent<engine::Collider2D>()) hit->SetEnabled(false);
  if (GameManager* gm = GameManager::current.get()) {
    gm->AddItemToCheckOut(bag->gameObject(), Stands::fruits);
    gm->lastStandPurchased = Stands::fruits;
  }
}

// With three kinds the index goes 0, 1, 2; at 2 the test 2 < 2 fails and the scene ends. The cast
// to signed comes before the subtraction so that an empty queue gives -1 rather than a huge
// unsigned value.
void FruitsWeightController::NextBag() {
  if (currentFruitIndex < static_cast<std::int32_t>(FruitsData.size()) - 1) {
    ++currentFruitIndex;
    const SO_ColorableSprites* kind = FruitsData[static_cast<std::size_t>(currentFruitIndex)];
    NewBag(kind, CountOf(kind));
    return;
  }
  engine::Log::Info("EndGame");
  GameManager* gm = GameManager::current.get();
  if (!gm || !ShoppingList::MarkDone(gm->currentShoppingList, Stands::fruits))
    engine::Log::Warning("Fruit scale: the shopping list has no fruit entry to mark done");
  _celebration = true;
  EventManager* hub = EventManager::current.get();
  if (hub && hub->GoToScene.HasHandlers()) hub->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
