/*
 * Decides what a press on a stand does and passes drags on to the hub. OnPointerClick ends either
 * in the controller's StandPressed, in a rewarded ad or in WrongStand, whose event makes the
 * bubble appear and the open list lines shake. The choice rests on GameManager's shopping list,
 * the stand's own ad settings and the controller's draggingScreen flag.
 */
#include "game/supermarket/Stand.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/framework/AudioManager.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"
#include "game/supermarket/ShoppingList.hpp"
#include "game/supermarket/SupermarketController.hpp"

namespace Supermarket_Game {
namespace {

// Takes a pointer to member, so the clip is read only once an AudioManager is known to exist.
void Play(const engine::AudioClip* AudioManager::*clip) {
  if (AudioManager* audio = AudioManager::current.get()) audio->PlaySound(audio->*clip);
}

}  // namespace

void Stand::Start() { ShowRewardedLook(); }

void Stand::ShowRewardedLook() {
  if (!isCake) return;
  if (!needRewarded) {
    if (adTag) adTag->SetActive(false);
    return;
  }
  // Without this object the stand keeps the look it was built with, and OnPointerClick does not
  // take its ad branch either.
  if (!rewardedNotLoaded) return;
  const bool loaded = Zelquin::AdsManager::IsRewardedAdLoaded();
  rewardedNotLoaded->SetActive(!loaded);
  for (auto& look : rewardedLoaded)
    if (look) look->SetActive(loaded);
  if (loaded && adTag) adTag->SetActive(true);
}

void Stand::WrongStand() {
  Play(&AudioManager::wrong);
  if (EventManager* hub = EventManager::current.get(); hub && hub->wrongStandPressed.HasHandlers())
    hub->wrongStandPressed(stand);
}

void Stand::OnPointerClick(const engine::PointerEventData& e) {
  SupermarketController* controller = SupermarketController::current.get();
  if (!controller) {
    engine::Log::Warning("Stand '{}' pressed with no supermarket controller; ignored", gameObject()->name());
    return;
  }
  // Tested before clicked is set, so a press ignored during a drag does not use up the stand's one
  // press. A wrong press does use it up.
  if (controller->draggingScreen || clicked) return;
  clicked = true;
  const engine::Camera* camera = e.pressEventCamera ? e.pressEventCamera.get() : engine::Camera::main();
  // With no camera at all, the stand's own position serves as the press point.
  const engine::Vec3 point =
      camera ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : transform()->position();
  // A small bounce, so the child sees which stand took the press.
  engine::Tween::Kill(transform(), true);
  engine::Tween::PunchScale(transform(), {0.06f, 0.06f, 0}, 0.3f, 8, 1);

  if (stand == Stands::cakes) {
    if (needRewarded && rewardedNotLoaded) {
      Zelquin::AdsManager::ShowRewarded();
      Play(&AudioManager::click);
      return;
    }
    if (!needRewarded) {
      controller->StandPressed(Stands::cakes, point);
      return;
    }
  }
  // Without a GameManager the list is null: the checkout then refuses, and other stands count as
  // not listed.
  const ShoppingListEntries* list = GameManager::current ? &GameManager::current->currentShoppingList : nullptr;
  if (stand == Stands::checkout) {
    if (list && ShoppingList::AllDone(*list)) {
      Play(&AudioManager::click);
      controller->StandPressed(Stands::checkout, point);
    } else {
      WrongStand();
    }
    return;
  }
  const std::int32_t count = list ? ShoppingList::CountOf(*list, stand) : 0;
  // With fruits open and toys done, fruits goes to StandPressed, toys to WrongStand, and an
  // unlisted bakery skips this block and is refused at the end. A count above zero also means
  // EntryOf finds an entry.
  if (count > 0) {
    const bool* done = list->Find(ShoppingList::EntryOf(*list, stand));
    if (done && !*done) {
      controller->StandPressed(stand, point);
    } else {
      WrongStand();
    }
    Play(&AudioManager::click);
    return;
  }
  // Reached by a cake stand that needs an ad but has no rewardedNotLoaded object; it bounces and
  // gives no wrong answer.
  if (stand == Stands::cakes) return;
  WrongStand();
  Play(&AudioManager::click);
}

// Raises the same events as MarketScroll's hit area, so a drag that starts on a stand moves the
// camera too.
void Stand::OnBeginDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->BeginDragScreen.HasHandlers()) hub->BeginDragScreen(e);
}

void Stand::OnDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->DragScreen.HasHandlers()) hub->DragScreen(e);
}

void Stand::OnEndDrag(const engine::PointerEventData& e) {
  if (EventManager* hub = EventManager::current.get(); hub && hub->EndDragScreen.HasHandlers()) hub->EndDragScreen(e);
}

}  // namespace Supermarket_Game
