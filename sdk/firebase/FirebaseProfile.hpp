#pragma once
// How the simulated analytics and remote-configuration services answer; the
// app maps its command line onto it.
//
//   auto profile = sdk::FirebaseProfile::LoadProfile("assets/sdk/firebase.json");
//   profile.fetchOutcome = sdk::FetchOutcome::Fault;   // "--remote-fault"
//
// A plain value.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// Answers of the dependency check; every value but Available is a failure.
enum class DependencyStatus : std::uint8_t {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// How a remote fetch ends: Success reads and activates the source, Failure
// completes without activating anything, Fault and Cancel end the task so.
enum class FetchOutcome : std::uint8_t { Success, Failure, Fault, Cancel };

std::string_view ToString(FetchOutcome outcome);
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view name);  // "success", "failure", "fault", "cancel"

struct FirebaseProfile {
  int dependencyDelayMs = 200;
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  int fetchLatencyMs = 300;
  FetchOutcome fetchOutcome = FetchOutcome::Success;
  // A local file, or a file, http or https address; empty means the shipped
  // assets/config/remote_config.json.
  std::string remoteSource;

  // Members absent from the file keep these defaults; faults are logged.
  static FirebaseProfile LoadProfile(const std::filesystem::path& path);
};

}  // namespace sdk
