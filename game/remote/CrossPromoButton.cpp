#include "game/remote/CrossPromoButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/remote/RemoteButton.hpp"

namespace Supermarket_Game {

RemoteButton* CreateCrossPromoButton(engine::Transform* parent) {
  auto* object = engine::ui::CreateElement("CrossPromoButton", parent);
  // Wired before its first OnEnable, so the right picture shows from the start.
  object->SetActive(false);
  auto* rect = object->GetComponent<engine::ui::RectTransform>();
  rect->SetAnchors({1, 0}, {1, 0});
  rect->SetPivot({1, 0});
  rect->SetAnchoredPosition({-kCrossPromoButtonMargin, kCrossPromoButtonMargin});
  rect->SetSizeDelta({kCrossPromoButtonSide, kCrossPromoButtonSide});
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetPreserveAspect(true);
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* remote = object->AddComponent<RemoteButton>();
  remote->img = image;
  // Same object: the handler cannot outlive the button it belongs to.
  button->onClick.Add<&RemoteButton::PressButton>(remote);
  object->SetActive(true);
  return remote;
}

}  // namespace Supermarket_Game
