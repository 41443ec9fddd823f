/*
 * Builds the rating prompts in three parts: a review object that outlives scene changes, a panel
 * with a dimmer and a card, and a controller that points at the panel. The card's buttons call the
 * RateFunctions component on the panel, which in turn reaches the review object through
 * RateNativo::Instance. The panel is left inactive, and the controller activates it later.
 */
#include "game/rate/RatePanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"
#include "game/framework/SceneBuilders.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/parental/GrownUpsArea.hpp"
#include "game/rate/RateController.hpp"
#include "game/rate/RateNativo.hpp"

namespace Supermarket_Game {

RateController* BuildRatePrompts() {
  // One review flow per run: a copy made by a later menu removes itself.
  engine::GameObject* review = engine::GameObject::Create("RateNativo");
  engine::SceneManager::DontDestroyOnLoad(review);
  // The profile has to be in place before RateNativo's Start, which reads it to make the manager.
  review->AddComponent<RateNativo>()->profile = CurrentServiceOptions().reviewProfile;

  engine::Transform* canvas = kit::MakeCanvas("RatePanel", 40);
  engine::GameObject* panel = engine::ui::CreateElement("RateFunctions", canvas);
  auto* rt = panel->GetComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the panel over its whole canvas.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  // The dimmer keeps taps off the menu while the panel is up.
  auto* dim = panel->AddComponent<engine::ui::Image>();
  dim->SetColor(engine::Color::FromBytes(40, 28, 56, 150));
  auto* functions = panel->AddComponent<RateFunctions>();

  engine::GameObject* safe = engine::ui::CreateElement("Safe", panel->transform());
  auto* safeRect = safe->GetComponent<engine::ui::RectTransform>();
  safeRect->SetAnchors({0, 0}, {1, 1});
  safeRect->SetSizeDelta({0, 0});
  auto* card = kit::MakeImage(safe->transform(), "RateCard", "gu_card_rate", kit::kCenter, {0, 0}, {720, 520});
  // Only the card scales when the panel opens. Without this the whole panel would scale, and the
  // dimmer would start at 0.6 and leave the menu's edges uncovered.
  functions->card = card->transform();
  engine::Transform* t = card->transform();
  kit::MakeImage(t, "Stars", "gu_stars", kit::kCenter, {0, 190}, {340, 110})->SetRaycastTarget(false);
  MakeTableText(t, "RateTitle", "RATE_TITLE", 0, 55, 640, 90, 40);
  MakeTableText(t, "RateText", "RATE_TEXT", 0, -22, 600, 80, 28);

  // Centred at -150 and 280 wide, this button spans -290 to -10; its neighbour spans 10 to 290,
  // which leaves a gap of 20.
  auto* rate = kit::MakeButton(t, "Rate", "gu_button_yellow", kit::kCenter, {-150, -138}, {280, 90});
  rate->gameObject()->GetComponent<engine::ui::Image>()->SetPreserveAspect(false);
  MakeTableText(rate->transform(), "RateRateText", "RATE_RATE", 0, 6, 260, 70, 36);
  rate->onClick.Add<&RateFunctions::OpenRate>(functions);
  auto* later = kit::MakeButton(t, "Later", "gu_button_grey", kit::kCenter, {150, -138}, {280, 90});
  later->gameObject()->GetComponent<engine::ui::Image>()->SetPreserveAspect(false);
  MakeTableText(later->transform(), "RateLaterText", "RATE_LATER", 0, 6, 260, 70, 36);
  later->onClick.Add<&RateFunctions::CloseRate>(functions);
  // Centred at -207 and 46 high, its top is at -184, just under the other buttons' lower edge at
  // -183, so a taller one would overlap them.
  auto* never = kit::MakeButton(t, "Never", "", kit::kCenter, {0, -207}, {420, 46});
  // Alpha 0 hides the button's plain image, so only its text is seen.
  never->gameObject()->GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
  MakeTableText(never->transform(), "RateNeverText", "RATE_NEVER", 0, 0, 420, 56, 28);
  never->onClick.Add<&RateFunctions::DontShowAgainRate>(functions);
  panel->SetActive(false);

  auto* controller = engine::GameObject::Create("RateController")->AddComponent<RateController>();
  // Offer waits a second before it calls ShowRate, which does nothing while this reference is
  // unset.
  controller->rateFunctions = functions;
  return controller;
}

}  // namespace Supermarket_Game
