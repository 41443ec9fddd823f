/*
 * Decides from two saved settings whether to show the rating panel, and handles the panel's
 * answers. Start runs Offer, which either records the first start or activates the panel. Each
 * button then hides the panel, and two of them also call DoNotShow, which stops the offers at
 * later starts.
 */
#include "game/rate/RateController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/tween/Tween.hpp"
#include "game/parental/GrownUpsSounds.hpp"
#include "game/rate/RateNativo.hpp"

namespace Supermarket_Game {

void RateController::Awake() { Instance = this; }

void RateController::OnDestroy() {
  // A newer controller may already have taken Instance, and destroying an older one must not clear
  // it.
  if (Instance.get() == this) Instance = nullptr;
}

void RateController::Start() { StartCoroutine(Offer()); }

engine::Coroutine RateController::Offer() {
  co_await engine::WaitForSeconds{1.0f};
  const int tried = engine::Settings::GetInt(PP_RateTriedShow);
  if (tried == 0) {
    engine::Settings::SetInt(PP_RateTriedShow, 1);
    // Saved at once, so the first start still counts if the game is closed abruptly afterwards.
    engine::Settings::Save();
  } else if (tried == 1 && engine::Settings::GetInt(PP_NoShow) == 0) {
    ShowRate();
  }
}

void RateController::ShowRate() {
  if (rateFunctions) rateFunctions->gameObject()->SetActive(true);
}

void RateController::DoNotShow() {
  engine::Settings::SetInt(PP_NoShow, 1);
  engine::Settings::Save();
}

void RateFunctions::OnEnable() {
  PlayGrownUpsSound(GrownUpsSound::Sparkle);
  engine::Transform* target = card ? card.get() : transform();
  target->SetLocalScale({0.6f, 0.6f, 1});
  engine::Tween::Scale(target, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

void RateFunctions::OpenRate() {
  PlayGrownUpsSound(GrownUpsSound::Link);
  if (RateNativo::Instance) {
    RateNativo::Instance->Rate();
  } else {
    engine::Log::Warning("rate: no review flow in this run");
  }
  // Reached with or without a review flow, so choosing to rate ends the offers either way.
  RateController::DoNotShow();
  gameObject()->SetActive(false);
}

void RateFunctions::CloseRate() {
  PlayGrownUpsSound(GrownUpsSound::Shut);
  // PP_NoShow is left alone here, so the next start offers the panel again.
  gameObject()->SetActive(false);
}

void RateFunctions::DontShowAgainRate() {
  PlayGrownUpsSound(GrownUpsSound::Shut);
  RateController::DoNotShow();
  gameObject()->SetActive(false);
}

}  // namespace Supermarket_Game
