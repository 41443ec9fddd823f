#pragma once
// The simulated consent SDK: a consent-information update with request
// parameters, the consent status, and a consent form to load and show. The
// profile says which status an update finds and whether the form loads.
//
//   sdk::consent::Consent consent(profile);                  // the service host
//   ConsentInformation::Update({.tagForUnderAgeOfConsent = true}, [](std::optional<FormError> e) { ... });
//   ConsentForm::Load([](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) { ... });
//   form->Show([](std::optional<FormError> e) { ... });     // dismissed: consent obtained
//
// Calls from the main thread; every callback comes on the SDK's thread.
// Nothing is drawn: a shown form is dismissed after the profile's latency.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/adnet/AdsProfile.hpp"
#include "sdk/common/Worker.hpp"

namespace sdk::consent {

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view ToString(ConsentStatus status);
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name);

struct FormError {
  int errorCode = 0;
  std::string message{};
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::vector<std::string> testDeviceHashedIds{};
};

using Completion = std::function<void(std::optional<FormError>)>;

class ConsentInformation {
 public:
  static void Update(const ConsentRequestParameters& parameters, Completion done);
  static ConsentStatus GetConsentStatus();
  static bool CanRequestAds();
  static void Reset();
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done);
  void Show(Completion dismissed);
};

class Consent {
 public:
  explicit Consent(const AdsProfile& profile);
  ~Consent();
  Consent(const Consent&) = delete;
  Consent& operator=(const Consent&) = delete;

  static Consent* Instance();

  // The parameters of the latest update, for tests.
  ConsentRequestParameters lastParameters() const;

 private:
  friend class ConsentInformation;
  friend class ConsentForm;

  int latencyMs_;
  ConsentStatus afterUpdate_;
  FormError formError_;
  std::atomic<ConsentStatus> status_{ConsentStatus::Unknown};
  mutable std::mutex mutex_;
  ConsentRequestParameters parameters_;
  Worker worker_{"sdk-consent"};  // last: joined first
  static std::atomic<Consent*> instance_;
};

}  // namespace sdk::consent
