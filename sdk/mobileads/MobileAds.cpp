/*
 * Keeps the registered SDK instance with its request configuration, and answers initialisation.
 * The static calls look the instance up first and have a fallback: Initialize answers at once, the
 * setter drops the value and the getter returns defaults. Ad loads come through RecordRequest,
 * which writes the audit entry and then draws the fill.
 */
#include "sdk/mobileads/MobileAds.hpp"

#include "engine/log/Log.hpp"

namespace sdk::mobileads {

std::atomic<MobileAds*> MobileAds::instance_{nullptr};

MobileAds::MobileAds(const AdsProfile& profile, const std::filesystem::path& dataDir)
    : core_(kNetwork, profile, dataDir) {
  MobileAds* none = nullptr;
  instance_.compare_exchange_strong(none, this);
}

// Unregisters only itself; destroying an instance that never got the slot leaves the registered
// one in place.
MobileAds::~MobileAds() {
  MobileAds* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

MobileAds* MobileAds::Instance() { return instance_.load(); }

void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
  auto* sdk = Instance();
  if (!sdk) {
    engine::Log::Warning("mobile ads: the SDK is not running in this build; initialised with no adapters");
    if (done) done({});
    return;
  }
  sdk->core_.Post(sdk->core_.NewAdId(),
                  [done = std::move(done)] {
                    InitializationStatus status;
                    status.adapters[kAdapterClassName] = true;
                    if (done) done(status);
                  },
                  sdk->core_.profile().initLatencyMs);
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
  if (auto* sdk = Instance()) {
    std::lock_guard lock(sdk->mutex_);
    sdk->configuration_ = configuration;
  }
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
  auto* sdk = Instance();
  if (!sdk) return {};
  std::lock_guard lock(sdk->mutex_);
  return sdk->configuration_;
}

void MobileAds::SetiOSAppPauseOnBackground(bool) {}

bool MobileAds::RecordRequest(AdKind kind, const std::string& unitId, const AdRequest& request) {
  // Works on a copy, so the configuration lock is already released when the audit is written. A
  // configuration set later affects only later requests.
  const auto configuration = GetRequestConfiguration();
  core_.audit().Record({kNetwork, kind, unitId, std::string(ToString(configuration.tagForChildDirectedTreatment)),
                        std::string(ToString(configuration.maxAdContentRating)), request.extras});
  return core_.DrawFill(kind);
}

}  // namespace sdk::mobileads
