#pragma once
// The cross-promotion button: shows the built-in picture and link until the
// remote cross-promotion is loaded, then the downloaded picture and the remote
// link. Pressing it opens the link in the browser or the store.
//
//   auto* button = CreateCrossPromoButton(canvas->transform());   // CrossPromoButton.hpp
//
// Lives with its object; listens to RemoteConfigManager::OnRemoteConfigReady
// only while enabled. Set `img` before the object is first enabled.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Supermarket_Game {

class RemoteConfigManager;

class RemoteButton : public engine::Component {
 public:
  // The UI image it fills.
  engine::Ref<engine::ui::Image> img;
  // The address it opens.
  std::string link;

  // The picture it shows (kept also without an image, for headless checks).
  const engine::Sprite* sprite() const { return sprite_; }

  void PressButton();

  // Whether `link` came from remote configuration (and must be a web address).
  bool linkIsRemote() const { return linkIsRemote_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRemoteConfigReady();
  void Show(const engine::Sprite* sprite, const std::string& address, bool remote);

  const engine::Sprite* sprite_ = nullptr;
  bool linkIsRemote_ = false;
};

}  // namespace Supermarket_Game
