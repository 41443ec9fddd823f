#pragma once
// What the simulated ad networks share: their answer threads, the profile's
// draws (fill, show failure) and the life of a shown full-screen ad. Each SDK
// object owns one.
//
//   core.Post(adId, [=] { events.loaded.Raise(); }, behaviour.loadLatencyMs);
//   core.ShowFullScreen(AdKind::Interstitial, unitId, adId, callbacks);
//
// Draws are a function of the profile's seed and the order of the calls, so a
// headless run with one answer thread gives the same answers every time.
// The destructor joins the threads; callbacks not yet run are dropped.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/adnet/AdAudit.hpp"
#include "sdk/adnet/AdsProfile.hpp"
#include "sdk/common/Worker.hpp"

namespace sdk {

struct ShowCallbacks {
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void()> paid;
  std::function<void()> clicked;
  std::function<void(int code, const std::string& text)> failed;
  std::function<void()> reward;  // rewarded kinds, watched to the end
  std::function<void()> closed;
};

class AdNetworkCore {
 public:
  AdNetworkCore(std::string network, AdsProfile profile, const std::filesystem::path& dataDir);
  ~AdNetworkCore();
  AdNetworkCore(const AdNetworkCore&) = delete;
  AdNetworkCore& operator=(const AdNetworkCore&) = delete;

  const std::string& network() const { return network_; }
  const AdsProfile& profile() const { return profile_; }
  AdAudit& audit() { return audit_; }

  std::uint64_t NewAdId() { return nextAd_.fetch_add(1) + 1; }
  // Runs `task` on the answer thread of `ad` after `delayMs`; one ad's tasks
  // keep their order.
  void Post(std::uint64_t ad, std::function<void()> task, int delayMs);

  bool DrawFill(AdKind kind);
  bool DrawShowFailure(AdKind kind);

  // Opened, impression and paid (repeated as the profile says), then reward
  // and closed when the ad ends; or failed. A presenter, when installed,
  // decides when the ad ends. Call on the main thread.
  void ShowFullScreen(AdKind kind, const std::string& unitId, std::uint64_t ad, ShowCallbacks callbacks);

 private:
  bool Draw(AdKind kind, int percent, std::uint64_t salt);
  void Finish(AdKind kind, std::uint64_t ad, const std::shared_ptr<ShowCallbacks>& callbacks, bool watched);

  std::string network_;
  AdsProfile profile_;
  AdAudit audit_;
  std::atomic<std::uint64_t> nextAd_{0};
  std::atomic<std::uint64_t> draws_{0};
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<std::unique_ptr<Worker>> workers_;  // last: joined first
};

}  // namespace sdk
