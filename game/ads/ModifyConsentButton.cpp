/*
 * Builds the consent button and ties its visibility to the ads manager. The component sits on a
 * separate holder, so hiding the button leaves the component active and able to hear the manager's
 * event. Start either shows the button at once or hides it and waits; a click goes straight to the
 * manager.
 */
#include "game/ads/ModifyConsentButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/framework/SceneKit.hpp"

namespace kit = Supermarket_Game::kit;

namespace Zelquin {

ModifyConsentButton* ModifyConsentButton::Make(engine::Transform* canvas, engine::Vec2 offset, float side) {
  engine::GameObject* holder = engine::GameObject::Create("ModifyConsentButton");
  holder->transform()->SetParent(canvas, false);
  auto* button = kit::MakeButton(canvas, kButtonName, "menu_button_consent", kit::kTopLeft, offset, {side, side});
  auto* component = holder->AddComponent<ModifyConsentButton>();
  component->_buttonObject = button->gameObject();
  button->onClick.Add<&ModifyConsentButton::ButtonClick>(component);
  return component;
}

void ModifyConsentButton::Start() {
  if (AdsManager::IsConsentFormModificationReady()) return Show();
  if (_buttonObject) _buttonObject->SetActive(false);
  // Reached only when consent is not ready yet. `subscribed_` records the handler, so that Show or
  // OnDestroy, whichever comes first, removes it exactly once.
  AdsManager::OnConsentFormModificationReady.Add<&ModifyConsentButton::Show>(this);
  subscribed_ = true;
}

void ModifyConsentButton::Show() {
  if (_buttonObject) _buttonObject->SetActive(true);
  if (!subscribed_) return;
  subscribed_ = false;
  AdsManager::OnConsentFormModificationReady.Remove<&ModifyConsentButton::Show>(this);
}

void ModifyConsentButton::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  AdsManager::OnConsentFormModificationReady.Remove<&ModifyConsentButton::Show>(this);
}

void ModifyConsentButton::ButtonClick() { AdsManager::ShowConsentForm(); }

}  // namespace Zelquin
