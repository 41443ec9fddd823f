#pragma once
// How the simulated store review flow answers; the app points it at a file
// (assets/sdk/review*.json).
//
//   auto profile = sdk::ReviewProfile::LoadProfile("assets/sdk/review.json");
//
// A plain value.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace sdk {

enum class ReviewOutcome : std::uint8_t { Success, Error };

std::string_view ToString(ReviewOutcome outcome);
std::optional<ReviewOutcome> ParseReviewOutcome(std::string_view name);  // "success", "error"

struct ReviewProfile {
  int requestDelayMs = 250;
  ReviewOutcome requestOutcome = ReviewOutcome::Success;
  int launchDelayMs = 250;
  ReviewOutcome launchOutcome = ReviewOutcome::Success;
  // Whether the store shows its dialog on a successful launch; it may
  // decline silently (a quota), and the launch still succeeds.
  bool showsDialog = true;
  // How long the dialog stays up (it holds the window's focus meanwhile).
  int dialogMs = 1500;

  // Members absent from the file keep these defaults; faults are logged.
  static ReviewProfile LoadProfile(const std::filesystem::path& path);
};

}  // namespace sdk
