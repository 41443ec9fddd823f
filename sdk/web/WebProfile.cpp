/*
 * Fills a profile from a file by key, on top of the defaults.
 */
#include "sdk/web/WebProfile.hpp"

#include "sdk/common/ProfileReader.hpp"

namespace sdk {

WebProfile WebProfile::LoadProfile(const std::filesystem::path& path) {
  WebProfile profile;
  ProfileReader reader("web", path);
  // Timeouts start at 1 because libcurl does not take 0 as an immediate timeout.
  reader.Read("connectTimeoutMs", profile.connectTimeoutMs, 1, 600000);
  reader.Read("timeoutMs", profile.timeoutMs, 1, 600000);
  reader.Read("maxRedirects", profile.maxRedirects, 0, 20);
  reader.Read("latencyMs", profile.latencyMs, 0, 600000);
  reader.Finish();
  return profile;
}

}  // namespace sdk
