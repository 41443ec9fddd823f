#pragma once
// The values the simulated mediation SDK takes and gives.

#include <cstdint>
#include <optional>
#include <string>

namespace sdk::mediation {

struct MediationError {
  int code = 0;
  std::string description{};
  // "code: 509, description: No fill"
  std::string ToString() const;
};

enum class BannerPosition : std::int32_t { TOP = 1, BOTTOM = 2 };

// The four predefined sizes; the SDK and its callers tell them apart by
// identity (&BannerSize::SMART), as the real plug-ins do.
class BannerSize {
 public:
  static const BannerSize BANNER;
  static const BannerSize LARGE;
  static const BannerSize RECTANGLE;
  static const BannerSize SMART;

  int width() const { return width_; }
  int height() const { return height_; }
  const char* description() const { return description_; }

  BannerSize(const BannerSize&) = delete;
  BannerSize& operator=(const BannerSize&) = delete;

 private:
  constexpr BannerSize(int width, int height, const char* description)
      : width_(width), height_(height), description_(description) {}
  int width_;
  int height_;
  const char* description_;
};

// One impression with its revenue, as the network reports it.
struct ImpressionData {
  std::string auctionId{};
  std::string adUnit{};  // "banner", "interstitial", "rewarded_video"
  std::string adNetwork{};
  std::string instanceName{};
  std::string instanceId{};
  std::string placement{};
  std::string country{};
  std::optional<double> revenue{};  // absent when the network reports none
  std::string precision{};
};

struct Placement {
  std::string placementName = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
};

struct RequestCounts {
  int requests = 0;
  int fills = 0;
  int noFills = 0;
};

inline constexpr const char* kTestAppKey = "85460dcd";

}  // namespace sdk::mediation
