#pragma once
// The two pacing rules both network back-ends apply, by the game clock:
// the interval between full-screen ads, and the spacing of a format's
// automatic load requests.
//
//   pacing.Initialize(now, manager->TimeBetweenFullScreenAdShow(), manager->TimeBetweenAdRequests());
//   if (pacing.FullScreenIntervalPassed(now)) ShowInterstitial();
//   if (pacing.RequestDue(AdFormat::REWARDED, now)) { pacing.MarkRequested(AdFormat::REWARDED, now); Load(); }
//   pacing.FullScreenClosed(now);              // interstitial, rewarded, rewarded interstitial
//   pacing.MakeDueNow(AdFormat::INTERSTITIAL, now);
//
// A plain value owned by a back-end.

#include <array>
#include <cstddef>

#include "game/ads/AdTypes.hpp"

namespace Zelquin {

class AdPacing {
 public:
  // The first full-screen ad may show at once and the first requests go out
  // on the first frame.
  void Initialize(double now, float fullScreenInterval, float requestSpacing) {
    interval_ = fullScreenInterval;
    spacing_ = requestSpacing;
    lastClosed_ = now - fullScreenInterval;
    lastRequested_.fill(now - requestSpacing);
  }

  // Strictly greater: a close exactly `interval` ago still blocks.
  bool FullScreenIntervalPassed(double now) const { return now - lastClosed_ > interval_; }
  void FullScreenClosed(double now) { lastClosed_ = now; }
  double lastFullScreenClosed() const { return lastClosed_; }

  bool RequestDue(AdFormat format, double now) const { return now - lastRequested_[Index(format)] > spacing_; }
  void MarkRequested(AdFormat format, double now) { lastRequested_[Index(format)] = now; }
  // Due on the next frame whose clock has moved on.
  void MakeDueNow(AdFormat format, double now) { lastRequested_[Index(format)] = now - spacing_; }
  double lastRequested(AdFormat format) const { return lastRequested_[Index(format)]; }

 private:
  static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }

  float interval_ = 30;
  float spacing_ = 5;
  double lastClosed_ = -30;
  std::array<double, kAdFormatCount> lastRequested_{-5, -5, -5, -5, -5};
};

}  // namespace Zelquin
