#pragma once
// The store's in-app review flow, simulated: a request for review
// information, then a launch of the review dialog with it. Each step answers
// success or error after the profile's delay. A dialog that comes up takes
// the window's focus (engine::Application::focusChanged(false), on the main
// thread) and gives it back when it closes; the launch completes after that.
//
//   manager.RequestReviewFlow([](sdk::ReviewResult r) { engine::MainThreadQueue::Post(...); });
//   manager.LaunchReviewFlow(info, [](sdk::ReviewError e) { ... });
//
// Completions run on the manager's worker thread. Destroying the manager
// drops steps that have not answered; never do it from a completion.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/common/Worker.hpp"
#include "sdk/review/ReviewProfile.hpp"

namespace sdk {

enum class ReviewError : std::uint8_t { None, ServiceUnavailable, InvalidRequest };

// What a launch needs; only valid from the manager that gave it.
struct ReviewInfo {
  std::uint64_t id = 0;
};

struct ReviewResult {
  ReviewError error = ReviewError::None;
  std::optional<ReviewInfo> info;
};

class ReviewManager {
 public:
  explicit ReviewManager(const ReviewProfile& profile);

  void RequestReviewFlow(std::function<void(ReviewResult)> done);
  void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done);

 private:
  ReviewProfile profile_;
  std::uint64_t issued_ = 0;  // the last info handed out (worker thread)
  Worker worker_{"sdk-review"};
};

}  // namespace sdk
