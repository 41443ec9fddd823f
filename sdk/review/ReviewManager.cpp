/*
 * Plays the store's review flow as delayed tasks on one worker: a request hands out a numbered
 * info, and a launch checks that number before it answers, directly or after a dialog. The counter
 * issued_ ties the two steps together and is touched only inside worker tasks, so it has no lock.
 * Focus changes are posted to the main thread's queue instead.
 */
#include "sdk/review/ReviewManager.hpp"

#include <chrono>
#include <fmt/format.h>
#include <utility>

#include "engine/device/Device.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "sdk/common/PostLog.hpp"

namespace sdk {
namespace {

void PostFocus(bool focused) {
  engine::MainThreadQueue::Post([focused] {
    auto& event = engine::Application::focusChanged();
    if (event.HasHandlers()) event(focused);
  });
}

}  // namespace

ReviewManager::ReviewManager(const ReviewProfile& profile) : profile_(profile) {}

void ReviewManager::RequestReviewFlow(std::function<void(ReviewResult)> done) {
  worker_.Post(
      [this, done = std::move(done)] {
        ReviewResult result;
        if (profile_.requestOutcome == ReviewOutcome::Error) {
          result.error = ReviewError::ServiceUnavailable;
        } else {
          // Counting up first makes the first id 1, which leaves 0, the default in ReviewInfo, to
          // mean no info. A failed request uses up no number.
          result.info = ReviewInfo{++issued_};
        }
        done(result);
      },
      std::chrono::milliseconds(profile_.requestDelayMs));
}

void ReviewManager::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done) {
  worker_.Post(
      [this, info, done = std::move(done)] {
        // Just the newest info passes: once requests have answered with 1 and 2, a launch with 1
        // gives InvalidRequest. Launching does not use up the id.
        if (info.id == 0 || info.id != issued_) {
          done(ReviewError::InvalidRequest);
          return;
        }
        if (profile_.launchOutcome == ReviewOutcome::Error) {
          done(ReviewError::ServiceUnavailable);
          return;
        }
        if (!profile_.showsDialog) {
          done(ReviewError::None);
          return;
        }
        PostLog(engine::LogLevel::Log, "review: the store's rating dialog is up");
        PostFocus(false);
        // The launch completes once the dialog has closed again.
        worker_.Post(
            [done] {
              PostLog(engine::LogLevel::Log, "review: the store's rating dialog closed");
              PostFocus(true);
              done(ReviewError::None);
            },
            std::chrono::milliseconds(profile_.dialogMs));
      },
      std::chrono::milliseconds(profile_.launchDelayMs));
}

}  // namespace sdk
