/*
 * Listens for loaded scenes while enabled and decides, from the announced scene name and one flag,
 * whether that load asks for an interstitial.
 */
#include "game/framework/SceneLoadAds.hpp"

#include "engine/log/Log.hpp"
#include "game/ads/AdsManager.hpp"

namespace Supermarket_Game {

void SceneLoadAds::OnEnable() { engine::SceneManager::sceneLoaded().Add<&SceneLoadAds::OnSceneLoaded>(this); }

void SceneLoadAds::OnDisable() { engine::SceneManager::sceneLoaded().Remove<&SceneLoadAds::OnSceneLoaded>(this); }

void SceneLoadAds::OnSceneLoaded(engine::Scene*) {
  const bool named = nextScene.has_value();
  if (named && (*nextScene == "characters" || (*nextScene == "menu" && !showAdFirstTime))) {
    engine::Log::Info("DON'T LOAD AD ON THIS SCENE");
    return;
  }
  if (!named || *nextScene != "supermarket" || showAdFirstTime) {
    Zelquin::AdsManager::ShowInterstitialAd();
    engine::Log::Info("LOAD AD ON THIS SCENE");
    return;
  }
  engine::Log::Info("DON'T LOAD AD ON THIS SCENE");
  // From here on menu and supermarket loads both reach the ad call above; "characters" still
  // returns early.
  showAdFirstTime = true;
}

}  // namespace Supermarket_Game
