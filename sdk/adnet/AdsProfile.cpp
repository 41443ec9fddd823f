/*
 * Builds a profile by passing each field, with its key and mostly a permitted range, to one
 * reader. General settings are read directly. The per-kind ones go through one helper, first
 * without a prefix and then once per kind on top of that result.
 */
#include "sdk/adnet/AdsProfile.hpp"

#include <string>

#include "sdk/common/ProfileReader.hpp"

namespace sdk {
namespace {

constexpr int kMaxMs = 600000;

void ReadBehaviour(ProfileReader& reader, const std::string& prefix, AdKindBehaviour& b) {
  reader.Read(prefix + "fillPercent", b.fillPercent, 0, 100);
  // The lower bound is -1 where the other ranges start at 0 or 1, so a file can ask for loads that
  // are never answered.
  reader.Read(prefix + "loadLatencyMs", b.loadLatencyMs, -1, kMaxMs);
  reader.Read(prefix + "errorCode", b.errorCode, 0, 1000);
  reader.Read(prefix + "errorText", b.errorText);
  reader.Read(prefix + "showFailPercent", b.showFailPercent, 0, 100);
  reader.Read(prefix + "showErrorCode", b.showErrorCode, 0, 1000);
  reader.Read(prefix + "showErrorText", b.showErrorText);
  reader.Read(prefix + "durationMs", b.durationMs, 0, kMaxMs);
  reader.Read(prefix + "revenueMicros", b.revenueMicros, 0, 100000000);
}

}  // namespace

AdsProfile AdsProfile::LoadProfile(const std::filesystem::path& path) {
  AdsProfile profile;
  ProfileReader reader("ads", path);
  reader.Read("initLatencyMs", profile.initLatencyMs, 0, kMaxMs);
  reader.Read("callbackThreads", profile.callbackThreads, 1, 16);
  reader.Read("extraCallbacks", profile.extraCallbacks, 0, 1000);
  reader.Read("closeButtonDelayMs", profile.closeButtonDelayMs, 0, kMaxMs);
  reader.Read("currency", profile.currency);
  reader.Read("seed", profile.seed, 0, 1 << 30);
  reader.Read("consentLatencyMs", profile.consentLatencyMs, 0, kMaxMs);
  reader.Read("consentStatus", profile.consentStatus);
  reader.Read("consentFormErrorCode", profile.consentFormErrorCode, 0, 1000);
  reader.Read("consentFormErrorText", profile.consentFormErrorText);
  AdKindBehaviour all;
  ReadBehaviour(reader, "", all);
  for (std::size_t i = 0; i < kAdKindCount; ++i) {
    // The copy must come before the prefixed read, or it would wipe the kind's own values. With
    // "fillPercent" 50 and "interstitial.fillPercent" 0, interstitials end at 0 and the other
    // kinds at 50.
    profile.kinds[i] = all;
    ReadBehaviour(reader, std::string(kAdKindNames[i]) + ".", profile.kinds[i]);
  }
  reader.Finish();
  return profile;
}

}  // namespace sdk
