/*
 * Converts outcomes to and from their names and fills a profile from a file by key, on top of the
 * defaults.
 */
#include "sdk/review/ReviewProfile.hpp"

#include "sdk/common/ProfileReader.hpp"

namespace sdk {

std::string_view ToString(ReviewOutcome outcome) { return outcome == ReviewOutcome::Success ? "success" : "error"; }

// The match is exact, so "Success" or an empty name gives nullopt, which keeps an unknown name
// apart from a real outcome.
std::optional<ReviewOutcome> ParseReviewOutcome(std::string_view name) {
  if (name == "success") return ReviewOutcome::Success;
  if (name == "error") return ReviewOutcome::Error;
  return std::nullopt;
}

ReviewProfile ReviewProfile::LoadProfile(const std::filesystem::path& path) {
  ReviewProfile profile;
  ProfileReader reader("review", path);
  // Delays are passed with the limits 0 and 600000, ten minutes in milliseconds.
  reader.Read("requestDelayMs", profile.requestDelayMs, 0, 600000);
  reader.ReadName<ReviewOutcome>("requestOutcome", profile.requestOutcome, ParseReviewOutcome);
  reader.Read("launchDelayMs", profile.launchDelayMs, 0, 600000);
  reader.ReadName<ReviewOutcome>("launchOutcome", profile.launchOutcome, ParseReviewOutcome);
  reader.Read("showsDialog", profile.showsDialog);
  reader.Read("dialogMs", profile.dialogMs, 0, 600000);
  reader.Finish();
  return profile;
}

}  // namespace sdk
