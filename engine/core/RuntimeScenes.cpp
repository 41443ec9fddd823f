// Scene loads as the frame loop carries them out: at the start of a frame.
#include <algorithm>

#include "engine/core/Runtime.hpp"

namespace engine {

void Runtime::RequestLoad(int index, std::shared_ptr<AsyncOperation> op) {
  pending_ = PendingLoad{index, std::move(op), 0};
}

void Runtime::AdvanceLoads() {
  if (!pending_) return;
  if (pending_->op) {
    // A background load takes a few frames, then waits at 0.9 until allowed.
    ++pending_->framesLoading;
    const float progress = std::min(0.9f, 0.3f * static_cast<float>(pending_->framesLoading));
    pending_->op->SetProgress(progress);
    if (progress < 0.9f || !pending_->op->allowSceneActivation) return;
  }
  SwitchScene();
}

void Runtime::SwitchScene() {
  PendingLoad load = std::move(*pending_);
  pending_.reset();
  const auto& entry = build[static_cast<std::size_t>(load.index)];

  // The old scene goes: everything in it is disabled and destroyed.
  std::unique_ptr<Scene> old = std::move(active_);
  active_.reset(new Scene(entry.name, load.index, false));
  while (!old->roots_.empty()) {
    GameObject* root = old->roots_.back().get();
    root->DestroyNow();
    if (!old->roots_.empty() && old->roots_.back().get() == root) old->roots_.pop_back();
  }
  old.reset();

  if (entry.builder) entry.builder(*active_);
  active_->live_ = true;
  // A root may destroy others while waking (a second persistent root does).
  std::vector<Ref<GameObject>> roots;
  for (const auto& root : active_->roots_) roots.emplace_back(root.get());
  for (const auto& root : roots)
    if (root) root->RefreshActive();
  if (load.op) load.op->Finish();
  ++sceneLoads_;
  if (sceneLoaded.HasHandlers()) sceneLoaded(active_.get());
}

}  // namespace engine
