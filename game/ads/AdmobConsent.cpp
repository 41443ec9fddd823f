// The AdMob back-end's consent form, opened at the user's request, and the
// consent passed to the mediated networks before the SDK starts.
#include <fmt/format.h>

#include "game/ads/AdmobAdsSystem.hpp"
#include "game/ads/AdmobMainThread.hpp"
#include "sdk/bridge/Bridge.hpp"

namespace Zelquin {

namespace consent = sdk::consent;

namespace {

// Opens the consent form and keeps a fresh one loaded for the next time. A request runs as a chain
// of callbacks: the consent information is updated, a form is loaded and shown, and after the
// showing the chain starts again with byUser false. byUser is handed along the chain and decides
// whether a loaded form opens at once or only when the status is Required. _consentForm holds the
// form between steps; a failed load or show empties it, so the next request begins with the
// update.
std::string ErrorText(const char* what, const consent::FormError& error) {
  return fmt::format("{}{}. Error msg:{}", what, error.errorCode, error.message);
}

}  // namespace

void AdmobAdsSystem::ShowConsentForm() {
  if (!_consentForm) return LoadConsentForm(true);
  ShowForm(true);
}

// The consent information is brought up to date first, so the form and the
// status it is judged by are the current ones.
void AdmobAdsSystem::LoadConsentForm(bool byUser) {
  const AdsManager* m = Manager();
  consent::ConsentRequestParameters parameters;
  // Without a manager the tag is false, and the request goes out as for a user not under age.
  parameters.tagForUnderAgeOfConsent = m && m->TagForChildDirectedTreatment();
  auto life = life_;
  consent::ConsentInformation::Update(parameters, [life, byUser](std::optional<consent::FormError> error) {
    admob_detail::PostTo(life, [error, byUser](AdmobAdsSystem& s) {
      // The form's own load says whether a form can be had; an update that
      // failed is only noted.
      if (error) s.Log(ErrorText("Error updating consent information. Error code: ", *error));
      s.RequestConsentForm(byUser);
    });
  });
}

void AdmobAdsSystem::RequestConsentForm(bool byUser) {
  auto life = life_;
  consent::ConsentForm::Load(
      [life, byUser](std::shared_ptr<consent::ConsentForm> form, std::optional<consent::FormError> error) {
        admob_detail::PostTo(life, [form, error, byUser](AdmobAdsSystem& s) { s.OnLoadConsentForm(form, error, byUser); });
      });
}

void AdmobAdsSystem::OnLoadConsentForm(std::shared_ptr<consent::ConsentForm> form,
                                       std::optional<consent::FormError> error, bool byUser) {
  // A missing form counts as a failure even when no error came with it; the log then shows a
  // default FormError.
  if (error || !form) {
    _consentForm.reset();
    Log(ErrorText("Error loading consent form. Error code: ", error.value_or(consent::FormError{})));
    return;
  }
  Log("Consent form loaded");
  _consentForm = std::move(form);
  // A form the user asked for opens whatever the status is; the status matters only for a load
  // with byUser false.
  if (byUser) return ShowForm(true);
  const consent::ConsentStatus status = consent::ConsentInformation::GetConsentStatus();
  if (status == consent::ConsentStatus::Required) {
    Log("Consent required. Showing consent form...");
    return ShowForm(false);
  }
  Log(fmt::format("Consent: {}", consent::ToString(status)));
  if (status == consent::ConsentStatus::Obtained) {
    _isConsentFormModificationReady = true;
    if (OnConsentFormModificationReady.HasHandlers()) OnConsentFormModificationReady();
  }
  // Reached only with a status other than Required. After a Required form has been shown, the
  // reload from OnShowForm comes back here once the status has changed.
  if (!m_isSDKInitialized) InitAdsSystem();
}

void AdmobAdsSystem::ShowForm(bool byUser) {
  if (!_consentForm) return;
  auto life = life_;
  _consentForm->Show([life, byUser](std::optional<consent::FormError> error) {
    admob_detail::PostTo(life, [error, byUser](AdmobAdsSystem& s) { s.OnShowForm(error, byUser); });
  });
}

void AdmobAdsSystem::OnShowForm(std::optional<consent::FormError> error, bool byUser) {
  if (error) {
    _consentForm.reset();
    Log(ErrorText("Error showing consent form. Error code: ", *error));
    return;
  }
  if (!byUser) {
    _isConsentFormModificationReady = true;
    if (OnConsentFormModificationReady.HasHandlers()) OnConsentFormModificationReady();
  }
  // Fetches a replacement for the form just shown. If the status is still Required, that load
  // shows the form again.
  LoadConsentForm(false);
}

void MediatedNetworksUserConsent::SetConsent() {
  // Without a manager nothing is passed on, just as for a child-directed game.
  const AdsManager* m = AdsManager::Instance.get();
  if (m && !m->TagForChildDirectedTreatment()) AdSettings::SetDataProcessingOptions({});
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options) {
  sdk::Bridge::CallStatic("com.facebook.ads.AdSettings", "setDataProcessingOptions", {options});
}

}  // namespace Zelquin
