/*
 * Builds the services from their profiles and publishes the first host through `current`. That
 * host installs the bridge's message sink and may hook a runtime's frame start; its destructor
 * withdraws the sink and the pointer. A further host still constructs its own services, but its
 * AttachTo does nothing and its destructor leaves the wiring alone.
 */
#include "game/remote/ServiceHost.hpp"

#include "engine/core/Time.hpp"
#include "sdk/common/SdkClock.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "engine/settings/DataDir.hpp"
#include "game/remote/MessageReceiver.hpp"
#include "sdk/bridge/Bridge.hpp"

namespace Supermarket_Game {
namespace {

// Not an owner: set by the constructor of the wired host and cleared by its destructor.
ServiceHost* current = nullptr;

}  // namespace

ServiceProfiles ServiceProfiles::Load(const ServiceOptions& options) {
  const auto sdkDir = engine::AssetsDir::Path() / "sdk";
  ServiceProfiles profiles;
  profiles.firebase =
      sdk::FirebaseProfile::LoadProfile(options.sdkProfile.empty() ? sdkDir / "firebase.json" : options.sdkProfile);
  // Must follow the load above, which assigns the whole firebase profile and would overwrite the
  // source.
  if (!options.remoteConfigSource.empty()) profiles.firebase.remoteSource = options.remoteConfigSource;
  profiles.web = sdk::WebProfile::LoadProfile(sdkDir / "web.json");
  profiles.anr = sdk::AnrProfile::LoadProfile(sdkDir / "anr.json");
  profiles.ads = sdk::AdsProfile::LoadProfile(options.adsProfile.empty() ? sdkDir / "ads.json" : options.adsProfile);
  return profiles;
}

// An empty folder in the options is replaced by the game's data folder here; passed straight to
// the other constructor, it has a different meaning.
ServiceHost::ServiceHost(const ServiceOptions& options)
    : ServiceHost(ServiceProfiles::Load(options), options.dataDir.empty() ? engine::DataDir::Path() : options.dataDir) {}

ServiceHost::ServiceHost(const ServiceProfiles& profiles, const std::filesystem::path& dataDir)
    : firebase_(profiles.firebase, dataDir),
      web_(profiles.web),
      attribution_(dataDir),
      consent_(profiles.ads),
      mobileAds_(profiles.ads, dataDir),
      mediation_(profiles.ads, dataDir),
      watchdog_(profiles.anr) {
  if (current) {
    engine::Log::Warning("services: a service host already exists; this one is not wired to the game");
    return;
  }
  current = this;
  sdk::Bridge::SetMessageSink([](std::string object, std::string method, std::string arg) {
    DeliverBridgeMessage(object, method, arg);
  });
  if (engine::Runtime::HasCurrent()) AttachTo(engine::Runtime::Current());
}

ServiceHost::~ServiceHost() {
  // A host that was never wired must not remove the live host's sink.
  if (current != this) return;
  // Messages still queued for the main thread find no sink and are dropped.
  sdk::Bridge::SetMessageSink(nullptr);
  // The destructor body runs before the members are destroyed, so both the sink and `current` are
  // already cleared while the services shut down.
  current = nullptr;
}

void ServiceHost::AttachTo(engine::Runtime& runtime) {
  if (current != this || attached_ == &runtime) return;
  attached_ = &runtime;
  // Unscaled time keeps the services' delays independent of the game's time scale, so slowing or
  // pausing the game does not stretch them.
  runtime.AddHook(engine::FramePhase::FrameStart, [] {
    sdk::AnrWatchdog::Heartbeat();
    // Headless runs: the services' delays pass with the frames.
    sdk::SdkClock::Advance(engine::Time::unscaledDeltaTime());
  });
}

ServiceHost* ServiceHost::Current() { return current; }

sdk::WebClient* ServiceHost::Web() { return current ? &current->web() : nullptr; }

}  // namespace Supermarket_Game
