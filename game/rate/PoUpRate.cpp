/*
 * Pops in with a sound and a scale tween when enabled; both answers end in Close, and Yes opens
 * the store link first.
 */
#include "game/rate/PoUpRate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/tween/Tween.hpp"
#include "game/parental/GrownUpsSounds.hpp"
#include "game/rate/StoreLinks.hpp"

namespace Supermarket_Game {

void PoUpRate::OnEnable() {
  PlayGrownUpsSound(GrownUpsSound::Sparkle);
  transform()->SetLocalScale({0.6f, 0.6f, 1});
  engine::Tween::Scale(transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

void PoUpRate::Yes() {
  PlayGrownUpsSound(GrownUpsSound::Link);
  engine::Application::OpenURL(StoreDetailsLink());
  Close();
}

void PoUpRate::No() { Close(); }

void PoUpRate::Close() {
  engine::Settings::SetInt(kHasRated, 1);
  // Copied first: the action may re-initialise this pop-up.
  if (auto action = _closeCallBack) action();
  // Comes after the action, so the pop-up ends hidden even if the action has just activated its
  // object.
  gameObject()->SetActive(false);
}

}  // namespace Supermarket_Game
