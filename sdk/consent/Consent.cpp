/*
 * Answers consent calls through one Consent object, found by an atomic pointer: the calls that
 * take a callback post their answer on its worker, after the profile's latency. The outcome is
 * shared in status_, which a finished update, a dismissed form and Reset write. With no object
 * alive, callbacks get kNotRunning at once on the caller's thread and the status reads as Unknown.
 */
#include "sdk/consent/Consent.hpp"

#include <array>
#include <utility>

#include "engine/log/Log.hpp"

namespace sdk::consent {
namespace {

// Positions equal the enumerator values (Required is 2), since both conversions below use the
// index as the value; a new status needs its name at the same position.
constexpr std::array<std::string_view, 4> kNames{"Unknown", "NotRequired", "Required", "Obtained"};

const FormError kNotRunning{1, "The consent SDK is not running."};

}  // namespace

std::string_view ToString(ConsentStatus status) {
  // A negative value becomes a huge index here, so it fails the bound check like any other stray
  // value and reads as "Unknown".
  const auto i = static_cast<std::size_t>(status);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<ConsentStatus>(i);
  }
  return std::nullopt;
}

std::atomic<Consent*> Consent::instance_{nullptr};

Consent::Consent(const AdsProfile& profile)
    : latencyMs_(profile.consentLatencyMs),
      afterUpdate_(ParseConsentStatus(profile.consentStatus).value_or(ConsentStatus::Unknown)),
      formError_{profile.consentFormErrorCode, profile.consentFormErrorText} {
  if (!ParseConsentStatus(profile.consentStatus)) {
    engine::Log::Warning("consent: profile status \"{}\" is not known; updates find Unknown", profile.consentStatus);
  }
  // The exchange succeeds only while no object is registered, so a second Consent leaves the first
  // one in place.
  Consent* none = nullptr;
  instance_.compare_exchange_strong(none, this);
}

Consent::~Consent() {
  // Clears the pointer only if it names this object; destroying an unregistered one changes
  // nothing.
  Consent* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

Consent* Consent::Instance() { return instance_.load(); }

ConsentRequestParameters Consent::lastParameters() const {
  std::lock_guard lock(mutex_);
  return parameters_;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Completion done) {
  auto* sdk = Consent::Instance();
  if (!sdk) {
    if (done) done(kNotRunning);
    return;
  }
  {
    // Stored at the call, not after the latency, so lastParameters() sees them before the update
    // has answered.
    std::lock_guard lock(sdk->mutex_);
    sdk->parameters_ = parameters;
  }
  // The raw pointer stays valid inside the task because worker_ is the last member of Consent: it
  // is destroyed, and its thread joined, before the members the task uses.
  sdk->worker_.Post(
      [sdk, done = std::move(done)] {
        // An update never takes back consent already given.
        if (sdk->status_.load() != ConsentStatus::Obtained) sdk->status_.store(sdk->afterUpdate_);
        if (done) done(std::nullopt);
      },
      std::chrono::milliseconds(sdk->latencyMs_));
}

ConsentStatus ConsentInformation::GetConsentStatus() {
  auto* sdk = Consent::Instance();
  return sdk ? sdk->status_.load() : ConsentStatus::Unknown;
}

bool ConsentInformation::CanRequestAds() {
  const auto status = GetConsentStatus();
  return status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained;
}

void ConsentInformation::Reset() {
  if (auto* sdk = Consent::Instance()) sdk->status_.store(ConsentStatus::Unknown);
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
  auto* sdk = Consent::Instance();
  if (!sdk) {
    if (done) done(nullptr, kNotRunning);
    return;
  }
  sdk->worker_.Post(
      [sdk, done = std::move(done)] {
        if (!done) return;
        if (sdk->formError_.errorCode != 0) {
          done(nullptr, sdk->formError_);
        } else {
          done(std::make_shared<ConsentForm>(), std::nullopt);
        }
      },
      std::chrono::milliseconds(sdk->latencyMs_));
}

void ConsentForm::Show(Completion dismissed) {
  auto* sdk = Consent::Instance();
  if (!sdk) {
    if (dismissed) dismissed(kNotRunning);
    return;
  }
  // shared_from_this() needs a form owned by a shared_ptr, as Load makes it. The captured `self`
  // keeps the form alive until the dismissal, even if the caller lets go of it.
  sdk->worker_.Post(
      [sdk, self = shared_from_this(), dismissed = std::move(dismissed)] {
        sdk->status_.store(ConsentStatus::Obtained);
        if (dismissed) dismissed(std::nullopt);
      },
      std::chrono::milliseconds(sdk->latencyMs_));
}

}  // namespace sdk::consent
