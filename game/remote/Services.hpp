#pragma once
// The persistent service objects of a run: analytics (FirebaseManager) and
// remote configuration (RemoteConfigManager) on one object named "Services"
// that survives scene loads. The app and the start-up scene builder both call
// Services(); the second call finds the first call's objects.
//
//   Supermarket_Game::ServiceHost host(options);   // the SDKs, first (ServiceHost.hpp)
//   auto objects = Supermarket_Game::Services(options);
//
// The objects live until the runtime ends; the SDK objects they reach must
// outlive them (ServiceHost).

#include <filesystem>
#include <string>

#include "engine/core/Ref.hpp"

namespace Supermarket_Game {

class FirebaseManager;
class RemoteConfigManager;

struct ServiceOptions {
  // "--remote-config": a file, or an http(s) address, of remote values; empty
  // keeps the profile's source (by default the shipped file).
  std::string remoteConfigSource;
  // "--sdk-profile": how the simulated analytics and remote configuration
  // answer (assets/sdk/firebase*.json); empty: <assets>/sdk/firebase.json.
  std::filesystem::path sdkProfile;
  // How the simulated ad networks answer (assets/sdk/ads*.json); empty:
  // <assets>/sdk/ads.json.
  std::filesystem::path adsProfile;
  // "--review-profile": how the simulated store review flow answers
  // (assets/sdk/review*.json); empty: <assets>/sdk/review.json.
  std::filesystem::path reviewProfile;
  // Where the analytics journal is written; empty: the game's data folder
  // (engine::DataDir).
  std::filesystem::path dataDir;
  // The built-in cross-promotion, shown until a remote one is loaded. An
  // empty image name shows none.
  std::string crossPromoImage = "ui_more_games";
  std::string crossPromoLink = "market://search?q=pub:Lumabit";
};

struct ServiceObjects {
  engine::Ref<FirebaseManager> firebase;
  engine::Ref<RemoteConfigManager> remoteConfig;
};

// Creates the service objects unless they exist; returns them. Main thread,
// with a runtime.
ServiceObjects Services(const ServiceOptions& options);

inline constexpr const char* kServicesObjectName = "Services";

}  // namespace Supermarket_Game
