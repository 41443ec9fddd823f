#pragma once
// The values the simulated mobile-ads SDK takes and gives: request
// configuration, requests with extras, errors, ad values, sizes, positions.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sdk::mobileads {

enum class TagForChildDirectedTreatment : std::uint8_t { Unspecified, False, True };
enum class MaxAdContentRating : std::uint8_t { Unspecified, G, PG, T, MA };

std::string_view ToString(TagForChildDirectedTreatment tag);  // "unspecified", "false", "true"
std::string_view ToString(MaxAdContentRating rating);         // "", "G", "PG", "T", "MA"

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

struct AdRequest {
  std::map<std::string, std::string> extras{};
};

struct AdError {
  int code = 0;
  std::string message{};
  // "Code: 3. Message: No fill."
  std::string ToString() const;
};

enum class AdValuePrecision : std::uint8_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode{};
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

struct ResponseInfo {
  std::string responseId{};
  std::string mediationAdapterClassName{};
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

struct InitializationStatus {
  // Adapter class name to whether it is ready.
  std::map<std::string, bool> adapters{};
};

// Where a banner view sits on the screen.
enum class AdPosition : std::int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Banner sizes in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize Leaderboard() { return {728, 90, false}; }
  // An anchored adaptive banner across `widthDp`: about a sixth as high,
  // between 50 and 90.
  static AdSize AnchoredAdaptive(int widthDp);
  bool operator==(const AdSize&) const = default;
};

// Public sample ad units: they always answer with test ads.
namespace TestIds {
inline constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/3419835294";
}  // namespace TestIds

}  // namespace sdk::mobileads
