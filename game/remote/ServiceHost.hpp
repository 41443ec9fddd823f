#pragma once
// Owns the outside services of a run (analytics and remote configuration,
// the web client, the native ANR watchdog) and wires them to the engine:
// the bridge's messages go to named scene objects (MessageReceiver) and the
// watchdog hears a heartbeat at the start of every frame.
//
//   Supermarket_Game::ServiceHost services(options);   // before the runtime
//   engine::Runtime runtime;                           // game objects die first
//   services.AttachTo(runtime);
//
// Make it before, and let it die after, every game object that uses the
// services: their completions are then either delivered or dropped, never
// run against a dead service. Never destroy it from a service's callback.
// One per process; Current() is the live one. Main thread.

#include <filesystem>

#include "game/remote/Services.hpp"
#include "sdk/adnet/AdsProfile.hpp"
#include "sdk/anr/AnrWatchdog.hpp"
#include "sdk/attribution/Attribution.hpp"
#include "sdk/consent/Consent.hpp"
#include "sdk/firebase/Firebase.hpp"
#include "sdk/mediation/Mediation.hpp"
#include "sdk/mobileads/MobileAds.hpp"
#include "sdk/web/WebClient.hpp"

namespace engine {
class Runtime;
}

namespace Supermarket_Game {

struct ServiceProfiles {
  sdk::FirebaseProfile firebase;
  sdk::WebProfile web;
  sdk::AnrProfile anr;
  sdk::AdsProfile ads;

  // The options' profile (or <assets>/sdk/firebase.json) with its source
  // replaced by the options' one, the options' ads profile (or
  // <assets>/sdk/ads.json), and <assets>/sdk/web.json and anr.json.
  static ServiceProfiles Load(const ServiceOptions& options);
};

class ServiceHost {
 public:
  explicit ServiceHost(const ServiceOptions& options);
  // An empty `dataDir` keeps the analytics journal in memory (tests).
  ServiceHost(const ServiceProfiles& profiles, const std::filesystem::path& dataDir);
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Adds the watchdog's heartbeat to `runtime`'s frame start (once per
  // runtime). Done by the constructor when a runtime already exists. The hook
  // only touches a process-wide counter, so it may outlive the host.
  void AttachTo(engine::Runtime& runtime);

  static ServiceHost* Current();
  // The live host's web client, or null.
  static sdk::WebClient* Web();

  sdk::Firebase& firebase() { return firebase_; }
  sdk::WebClient& web() { return web_; }
  sdk::AnrWatchdog& watchdog() { return watchdog_; }
  sdk::mobileads::MobileAds& mobileAds() { return mobileAds_; }
  sdk::mediation::Mediation& mediation() { return mediation_; }
  sdk::consent::Consent& consent() { return consent_; }
  sdk::attribution::Attribution& attribution() { return attribution_; }

 private:
  engine::Runtime* attached_ = nullptr;
  sdk::Firebase firebase_;
  sdk::WebClient web_;
  sdk::attribution::Attribution attribution_;
  sdk::consent::Consent consent_;
  sdk::mobileads::MobileAds mobileAds_;
  sdk::mediation::Mediation mediation_;
  sdk::AnrWatchdog watchdog_;  // last made, first gone: its thread sends messages
};

}  // namespace Supermarket_Game
