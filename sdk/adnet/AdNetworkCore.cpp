/*
 * Plays out simulated ads on a set of worker threads. ShowFullScreen draws success or failure,
 * posts the opening events and leaves the ending to the presenter or, without one, to a delay;
 * both ways lead through Finish. An ad's callbacks go through Post to a single worker chosen by
 * the ad's id, which keeps them in order.
 */
#include "sdk/adnet/AdNetworkCore.hpp"

#include <chrono>
#include <utility>

#include "sdk/adnet/AdScreen.hpp"

namespace sdk {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

AdNetworkCore::AdNetworkCore(std::string network, AdsProfile profile, const std::filesystem::path& dataDir)
    : network_(std::move(network)), profile_(std::move(profile)), audit_(dataDir) {
  // At least one worker, or the modulo in Post would divide by zero.
  const int threads = profile_.callbackThreads < 1 ? 1 : profile_.callbackThreads;
  for (int i = 0; i < threads; ++i) workers_.push_back(std::make_unique<Worker>("sdk-" + network_ + std::to_string(i)));
}

AdNetworkCore::~AdNetworkCore() {
  // Must come first: once alive_ is gone, a late finish or click from the presenter does nothing,
  // where it would otherwise post to an empty worker list.
  alive_.reset();
  workers_.clear();
}

void AdNetworkCore::Post(std::uint64_t ad, std::function<void()> task, int delayMs) {
  workers_[ad % workers_.size()]->Post(std::move(task), std::chrono::milliseconds(delayMs));
}

bool AdNetworkCore::Draw(AdKind kind, int percent, std::uint64_t salt) {
  if (percent >= 100) return true;
  if (percent <= 0) return false;
  // Counts only draws that need a number, so a kind set to 0 or 100 percent does not shift the
  // answers of the others.
  const std::uint64_t n = draws_.fetch_add(1);
  const auto value = Mix(static_cast<std::uint64_t>(profile_.seed) ^ (salt << 56) ^
                         (static_cast<std::uint64_t>(kind) << 48) ^ n);
  // At 30 percent a remainder of 29 succeeds and 30 fails.
  return static_cast<int>(value % 100) < percent;
}

bool AdNetworkCore::DrawFill(AdKind kind) { return Draw(kind, profile_.Of(kind).fillPercent, 1); }

bool AdNetworkCore::DrawShowFailure(AdKind kind) { return Draw(kind, profile_.Of(kind).showFailPercent, 2); }

void AdNetworkCore::ShowFullScreen(AdKind kind, const std::string& unitId, std::uint64_t ad, ShowCallbacks callbacks) {
  const auto& b = profile_.Of(kind);
  // Shared because the worker tasks and the presenter's closures can outlive this call.
  auto shared = std::make_shared<ShowCallbacks>(std::move(callbacks));
  if (DrawShowFailure(kind)) {
    Post(ad, [shared, code = b.showErrorCode, text = b.showErrorText] { if (shared->failed) shared->failed(code, text); }, 0);
    return;
  }
  // With extraCallbacks at 2, a single opened is followed by three impression and paid pairs.
  // Posted before the presenter is told, so an ad that ends at once still closes after it opened.
  Post(ad,
       [shared, repeats = profile_.extraCallbacks + 1] {
         if (shared->opened) shared->opened();
         for (int i = 0; i < repeats; ++i) {
           if (shared->impression) shared->impression();
           if (shared->paid) shared->paid();
         }
       },
       0);
  if (auto* presenter = AdScreen::Presenter()) {
    FullScreenShow show;
    show.network = network_;
    show.kind = kind;
    show.unitId = unitId;
    show.seconds = b.durationMs / 1000.0;
    show.closeButtonAfter = profile_.closeButtonDelayMs / 1000.0;
    std::weak_ptr<int> alive = alive_;
    show.finish = [this, alive, kind, ad, shared](bool watched) {
      if (alive.lock()) Finish(kind, ad, shared, watched);
    };
    show.click = [this, alive, ad, shared] {
      if (alive.lock()) Post(ad, [shared] { if (shared->clicked) shared->clicked(); }, 0);
    };
    presenter->ShowFullScreen(std::move(show));
    return;
  }
  Finish(kind, ad, shared, true);
}

void AdNetworkCore::Finish(AdKind kind, std::uint64_t ad, const std::shared_ptr<ShowCallbacks>& callbacks, bool watched) {
  // Without a presenter the ad runs its full time on the network's clock.
  const int delay = AdScreen::Presenter() ? 0 : profile_.Of(kind).durationMs;
  // Reward comes before closed, and only for a rewarded kind watched to the end; an ad cut short
  // gets closed alone.
  Post(ad,
       [callbacks, watched, rewarded = IsRewarded(kind)] {
         if (watched && rewarded && callbacks->reward) callbacks->reward();
         if (callbacks->closed) callbacks->closed();
       },
       delay);
}

}  // namespace sdk
