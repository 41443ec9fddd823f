/*
 * Runs the store review as a coroutine: request, launch, then a check whether a dialog took the
 * focus. The manager's callbacks post their answers to the main thread into a shared Step, and the
 * coroutine waits on its done flag. OnFocus joins in through abrirUrl, which is set when the flow
 * begins, cleared by a focus loss and read at the end. Rate needs the manager made in Start and
 * opens the store page directly without it.
 */
#include "game/rate/RateNativo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "game/rate/StoreLinks.hpp"
#include "sdk/review/ReviewManager.hpp"

namespace Supermarket_Game {
namespace {

// What a step of the flow answered, handed over on the main thread.
struct Step {
  bool done = false;
  sdk::ReviewResult result;
};

}  // namespace

RateNativo::RateNativo() : androidRateUrl(kStoreWebDetailsPrefix) {}
// A copy makes its own manager when it starts.
RateNativo::RateNativo(const RateNativo& other)
    : engine::Component(other), androidRateUrl(other.androidRateUrl), profile(other.profile) {}
// Defined here because the header only forward-declares ReviewManager, and destroying the
// unique_ptr needs the complete type.
RateNativo::~RateNativo() = default;

void RateNativo::Start() {
  if (Instance && Instance.get() != this) {
    // Its object exists only for it: a later menu's copy leaves nothing behind.
    engine::Object::Destroy(gameObject());
    return;
  }
  Instance = this;
  const auto path = profile.empty() ? engine::AssetsDir::Path() / "sdk" / "review.json" : profile;
  manager_ = std::make_unique<sdk::ReviewManager>(sdk::ReviewProfile::LoadProfile(path));
}

void RateNativo::OnEnable() { engine::Application::focusChanged().Add<&RateNativo::OnFocus>(this); }
void RateNativo::OnDisable() { engine::Application::focusChanged().Remove<&RateNativo::OnFocus>(this); }

void RateNativo::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void RateNativo::OnFocus(bool focused) {
  // Only a loss changes the flag. Setting it again when focus returns would open the store page
  // after a dialog that was shown.
  if (!focused) abrirUrl = false;
}

void RateNativo::Rate() {
  if (!manager_) {
    engine::Log::Warning("rate: the review flow is not ready; opening the store page");
    OpenStorePage();
    return;
  }
  StartCoroutine(InitAndroidRateFlowRequestOperation());
}

void RateNativo::OpenStorePage() {
  // An empty androidRateUrl turns the store page off, also as a fallback.
  if (androidRateUrl.empty()) return;
  engine::Application::OpenURL(androidRateUrl + std::string(kApplicationIdentifier));
}

engine::Coroutine RateNativo::InitAndroidRateFlowRequestOperation() {
  androidRateRequested = true;
  abrirUrl = true;
  // Held jointly by the callback and the wait, so the answer has a valid place to go whenever it
  // arrives.
  auto request = std::make_shared<Step>();
  manager_->RequestReviewFlow([request](sdk::ReviewResult r) {
    engine::MainThreadQueue::Post([request, r] {
      request->result = r;
      request->done = true;
    });
  });
  engine::WaitUntil requested{[request] { return request->done; }};
  co_await requested;
  // A success without info counts as a failure too, since the launch below needs the info.
  if (request->result.error != sdk::ReviewError::None || !request->result.info) {
    engine::Log::Warning("rate: the store's review request failed; opening the store page");
    OpenStorePage();
    co_return;
  }
  const sdk::ReviewInfo info = *request->result.info;
  co_await engine::NextFrame{};

  auto launch = std::make_shared<Step>();
  manager_->LaunchReviewFlow(info, [launch](sdk::ReviewError e) {
    engine::MainThreadQueue::Post([launch, e] {
      launch->result.error = e;
      launch->done = true;
    });
  });
  engine::WaitUntil launched{[launch] { return launch->done; }};
  co_await launched;
  if (launch->result.error != sdk::ReviewError::None) {
    engine::Log::Warning("rate: the store's review dialog failed; opening the store page");
    OpenStorePage();
    co_return;
  }
  // Leaves a quarter of a second for a focus loss to reach OnFocus before abrirUrl is read.
  co_await engine::WaitForSeconds{0.25f};
  // Still focused: the store declined to show its dialog.
  if (abrirUrl) OpenStorePage();
  androidRateRequested = false;
}

}  // namespace Supermarket_Game
