#include "game/remote/RemoteButton.hpp"

#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/Image.hpp"
#include "game/remote/RemoteConfigManager.hpp"
#include "game/remote/WebLink.hpp"

namespace Supermarket_Game {

void RemoteButton::OnEnable() {
  const auto manager = RemoteConfigManager::Instance;
  if (manager && manager->m_crossPromoInfoLoaded) {
    Show(manager->m_crossPromoSprite, manager->m_cross_promo_linkURL, true);
    return;
  }
  RemoteConfigManager::OnRemoteConfigReady.Add<&RemoteButton::OnRemoteConfigReady>(this);
  if (manager) Show(manager->m_defaultCrossPromoImage_Android, manager->m_defaultCrossPromoLink_Android, false);
}

void RemoteButton::OnDisable() {
  RemoteConfigManager::OnRemoteConfigReady.Remove<&RemoteButton::OnRemoteConfigReady>(this);
}

void RemoteButton::OnRemoteConfigReady() {
  // A second manager may finish first; only the one the buttons read counts.
  const auto manager = RemoteConfigManager::Instance;
  if (!manager || !manager->m_crossPromoInfoLoaded) return;
  Show(manager->m_crossPromoSprite, manager->m_cross_promo_linkURL, true);
}

void RemoteButton::Show(const engine::Sprite* sprite, const std::string& address, bool remote) {
  sprite_ = sprite;
  // An unset built-in picture leaves whatever the image showed.
  if (img && sprite) img->SetSprite(sprite);
  link = address;
  linkIsRemote_ = remote;
}

void RemoteButton::PressButton() {
  if (link.empty()) return;
  // A remote link is outside input: only store pages and web addresses
  // reach the opener.
  if (linkIsRemote_ && !IsStoreOrWebLink(link)) {
    engine::Log::Warning("RemoteButton: remote link \"{}\" is not a store, http or https address; not opened", link);
    return;
  }
  engine::Application::OpenURL(link);
}

}  // namespace Supermarket_Game
