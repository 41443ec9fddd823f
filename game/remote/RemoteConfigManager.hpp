#pragma once
// Starts the remote configuration once analytics is ready: registers the
// defaults, fetches and activates, flags FirebaseManager::isRemoteReady_ for
// the ads manager, then loads the cross-promotion (a downloaded image and a
// link) that RemoteButtons show and open.
//
//   auto* rc = servicesObject->AddComponent<RemoteConfigManager>();
//   rc->m_defaultCrossPromoImage_Android = engine::Sprites::Find("menu_button_grownups");
//
// On a persistent service object (see Services). The first one created is
// Instance. Nothing is fetched twice in a run.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Event.hpp"
#include "game/remote/CrossPromoData.hpp"
#include "sdk/firebase/RemoteConfig.hpp"
#include "sdk/web/RgbaImage.hpp"

namespace engine {
class Sprite;
}

namespace Supermarket_Game {

class RemoteConfigManager : public engine::Component {
 public:
  static inline engine::Ref<RemoteConfigManager> Instance;
  // Raised on the main thread when the remote cross-promotion is loaded.
  static inline engine::Event<> OnRemoteConfigReady;

  static constexpr const char* kDefaultValue = "DEFAULT";

  CrossPromoData m_crossPromo_Android{"cross_promo_img_android", "cross_promo_url_android"};
  CrossPromoData m_crossPromo_iOS{"cross_promo_img_ios", "cross_promo_url_ios"};
  std::string m_cross_promo_imgURL;
  std::string m_cross_promo_linkURL;
  // The built-in cross-promotion, set with the scene; shown until the remote
  // one is loaded.
  const engine::Sprite* m_defaultCrossPromoImage_Android = nullptr;
  std::string m_defaultCrossPromoLink_Android;
  bool m_crossPromoInfoLoaded = false;
  const engine::Sprite* m_crossPromoSprite = nullptr;

  void IniciarRemoteConfig();
  void FetchComplete(const sdk::FetchTask& task);

  // The name the downloaded image is registered under with engine::Sprites.
  static constexpr const char* kCrossPromoSpriteName = "cross_promo_android";

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Coroutine CrossPromotion();

  // Guards the one fetch of a run, also across disable and enable.
  bool started_ = false;
};

// The downloaded pixels as a sprite of the whole picture, pivot at its
// bottom-left corner, as the UI shows it.
const engine::Sprite* MakeCrossPromoSprite(const sdk::RgbaImage& image);

}  // namespace Supermarket_Game
