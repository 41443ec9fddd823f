#pragma once
// The network back-ends of this build, by class name. The manager attaches
// the one it chooses ("AdmobAdsSystem" or "LevelPlayAdsSystem") to its own
// object and subscribes its relays to that class's event slots; a name not
// registered means the network is not in this build.
//
//   AdsSystems::Register<AdmobAdsSystem>(kAdmobAdsSystem);   // RegisterBuiltInAdsSystems
//   const auto* entry = AdsSystems::Find(kAdmobAdsSystem);
//
// Process-wide, main thread. Registering a name again replaces it (tests).

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/IAdsSystem.hpp"
#include "game/ads/NetworkSlots.hpp"

namespace Zelquin {

inline constexpr const char* kAdmobAdsSystem = "AdmobAdsSystem";
inline constexpr const char* kLevelPlayAdsSystem = "LevelPlayAdsSystem";

struct AdsSystemEntry {
  std::function<std::pair<engine::Component*, IAdsSystem*>(engine::GameObject*)> attach;
  // Adds (true) or removes (false) the manager's relays on the class's slots.
  std::function<void(AdsManager*, bool)> relays;
};

class AdsSystems {
 public:
  template <class T>
  static void Register(std::string name);
  static void Register(std::string name, AdsSystemEntry entry);
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name) { return Find(name) != nullptr; }
  static const AdsSystemEntry* Find(std::string_view name);
};

// The back-ends built into the game, under the names not registered yet (a
// test's own back-end stays); every manager calls it when it wakes.
void RegisterBuiltInAdsSystems();

namespace ads_detail {

template <class Slot, auto Method>
void Toggle(Slot& slot, AdsManager* m, bool add) {
  if (add) {
    slot.template Add<Method>(m);
  } else {
    slot.template Remove<Method>(m);
  }
}

}  // namespace ads_detail

template <class T>
void AdsSystems::Register(std::string name) {
  AdsSystemEntry entry;
  entry.attach = [](engine::GameObject* object) -> std::pair<engine::Component*, IAdsSystem*> {
    T* backend = object->AddComponent<T>();
    return {backend, backend};
  };
  entry.relays = [](AdsManager* m, bool add) {
    using S = AdsEventSlots<T>;
    using M = AdsManager;
    using ads_detail::Toggle;
    Toggle<decltype(S::OnSDKInitialized), &M::RelaySDKInitialized>(S::OnSDKInitialized, m, add);
    Toggle<decltype(S::OnLogSent), &M::RelayLog>(S::OnLogSent, m, add);
    Toggle<decltype(S::OnBannerLoaded), &M::Relay<&M::OnBannerLoaded>>(S::OnBannerLoaded, m, add);
    Toggle<decltype(S::OnBannerFailedToLoad), &M::Relay<&M::OnBannerFailedToLoad>>(S::OnBannerFailedToLoad, m, add);
    Toggle<decltype(S::OnBannerShown), &M::Relay<&M::OnBannerShown>>(S::OnBannerShown, m, add);
    Toggle<decltype(S::OnBannerClicked), &M::Relay<&M::OnBannerClicked>>(S::OnBannerClicked, m, add);
    Toggle<decltype(S::OnInterstitialLoaded), &M::Relay<&M::OnInterstitialLoaded>>(S::OnInterstitialLoaded, m, add);
    Toggle<decltype(S::OnInterstitialClosed), &M::Relay<&M::OnInterstitialClosed>>(S::OnInterstitialClosed, m, add);
    Toggle<decltype(S::OnInterstitialClicked), &M::Relay<&M::OnInterstitialClicked>>(S::OnInterstitialClicked, m, add);
    Toggle<decltype(S::OnRewardEarned), &M::RelayRewardEarned>(S::OnRewardEarned, m, add);
    Toggle<decltype(S::OnRewardedLoaded), &M::Relay<&M::OnRewardedLoaded>>(S::OnRewardedLoaded, m, add);
    Toggle<decltype(S::OnRewardedClicked), &M::Relay<&M::OnRewardedClicked>>(S::OnRewardedClicked, m, add);
    Toggle<decltype(S::OnAdStateChanged), &M::RelayAdStateChanged>(S::OnAdStateChanged, m, add);
    Toggle<decltype(S::OnMetricsUpdated), &M::RelayMetricsUpdated>(S::OnMetricsUpdated, m, add);
    if constexpr (std::is_base_of_v<AdmobEventSlots<T>, T>) {
      using A = AdmobEventSlots<T>;
      Toggle<decltype(A::OnConsentFormModificationReady), &M::Relay<&M::OnConsentFormModificationReady>>(
          A::OnConsentFormModificationReady, m, add);
      Toggle<decltype(A::OnPaidEvent), &M::RelayPaidAdmob>(A::OnPaidEvent, m, add);
      Toggle<decltype(A::OnRewardedInterstitialLoaded), &M::Relay<&M::OnRewardedInterstitialLoaded>>(
          A::OnRewardedInterstitialLoaded, m, add);
      Toggle<decltype(A::OnRewardedInterstitialClicked), &M::Relay<&M::OnRewardedInterstitialClicked>>(
          A::OnRewardedInterstitialClicked, m, add);
      Toggle<decltype(A::OnAppOpenAdLoaded), &M::Relay<&M::OnAppOpenAdLoaded>>(A::OnAppOpenAdLoaded, m, add);
      Toggle<decltype(A::OnAppOpenAdClosed), &M::Relay<&M::OnAppOpenAdClosed>>(A::OnAppOpenAdClosed, m, add);
      Toggle<decltype(A::OnAppOpenAdClicked), &M::Relay<&M::OnAppOpenAdClicked>>(A::OnAppOpenAdClicked, m, add);
    }
    if constexpr (std::is_base_of_v<LevelPlayEventSlots<T>, T>) {
      using L = LevelPlayEventSlots<T>;
      Toggle<decltype(L::OnImpressionDataReady), &M::RelayPaidLevelPlay>(L::OnImpressionDataReady, m, add);
    }
  };
  Register(std::move(name), std::move(entry));
}

}  // namespace Zelquin
