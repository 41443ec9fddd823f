/*
 * Reads the watchdog's two times within fixed ranges and its report target, which may not be
 * empty.
 */
#include "sdk/anr/AnrProfile.hpp"

#include "engine/log/Log.hpp"
#include "sdk/common/ProfileReader.hpp"

namespace sdk {

AnrProfile AnrProfile::LoadProfile(const std::filesystem::path& path) {
  AnrProfile profile;
  ProfileReader reader("anr", path);
  reader.Read("thresholdMs", profile.thresholdMs, 10, 600000);
  reader.Read("forceMarginMs", profile.forceMarginMs, 0, 600000);
  // Read into a copy, because an empty string in the file would otherwise overwrite the default
  // name.
  std::string target = profile.targetObject;
  reader.Read("targetObject", target);
  if (target.empty()) {
    engine::Log::Warning("anr: profile {}: \"targetObject\" is empty; keeping the default", path.string());
  } else {
    profile.targetObject = std::move(target);
  }
  reader.Finish();
  return profile;
}

}  // namespace sdk
