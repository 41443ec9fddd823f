/*
 * Translates two enums to and from their names with one table each, and loads a profile using
 * those tables. Loading starts from the struct's defaults and lets ProfileReader overwrite just
 * the members that are present and valid, so an unreadable file still gives a complete profile.
 */
#include "sdk/firebase/FirebaseProfile.hpp"

#include <array>
#include <utility>

#include "sdk/common/ProfileReader.hpp"

namespace sdk {
namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

constexpr std::array<std::pair<FetchOutcome, std::string_view>, 4> kOutcomeNames{{
    {FetchOutcome::Success, "success"},
    {FetchOutcome::Failure, "failure"},
    {FetchOutcome::Fault, "fault"},
    {FetchOutcome::Cancel, "cancel"},
}};

// A value with no row gets the first row's name, here "Available" or "success", so a new
// enumerator needs its own row.
template <class T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<T, std::string_view>, N>& table, T value) {
  for (const auto& [v, name] : table) {
    if (v == value) return name;
  }
  return table.front().second;
}

// The match is exact, including case: "success" is found, "Success" is not. On nullopt, ReadName
// warns and the default stays.
template <class T, std::size_t N>
std::optional<T> ValueOf(const std::array<std::pair<T, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [v, n] : table) {
    if (n == name) return v;
  }
  return std::nullopt;
}

}  // namespace

std::string_view ToString(DependencyStatus status) { return NameOf(kStatusNames, status); }
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) { return ValueOf(kStatusNames, name); }
std::string_view ToString(FetchOutcome outcome) { return NameOf(kOutcomeNames, outcome); }
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view name) { return ValueOf(kOutcomeNames, name); }

FirebaseProfile FirebaseProfile::LoadProfile(const std::filesystem::path& path) {
  FirebaseProfile profile;
  ProfileReader reader("firebase", path);
  // Zero is accepted and the limit is ten minutes in milliseconds; 600001 would be refused and
  // leave the default of 200.
  reader.Read("dependencyDelayMs", profile.dependencyDelayMs, 0, 600000);
  // The type is spelled out because it cannot be deduced from a plain function passed where a
  // std::function is expected.
  reader.ReadName<DependencyStatus>("dependencyStatus", profile.dependencyStatus, ParseDependencyStatus);
  reader.Read("fetchLatencyMs", profile.fetchLatencyMs, 0, 600000);
  reader.ReadName<FetchOutcome>("fetchOutcome", profile.fetchOutcome, ParseFetchOutcome);
  reader.Read("remoteSource", profile.remoteSource);
  // Has to follow the last read, or a member still to be read would be reported as unknown.
  reader.Finish();
  return profile;
}

}  // namespace sdk
