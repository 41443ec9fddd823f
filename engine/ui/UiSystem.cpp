/*
 * Hooks drawing into the Render phase for the object's lifetime: each run gathers the enabled root
 * canvases, sorts them, then refreshes and draws them one by one.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

UiSystem::UiSystem() : runtime_(&Runtime::Current()) { hook_ = runtime_->AddHook(FramePhase::Render, [] { DrawAll(); }); }

// Uses the runtime kept at construction, the one that issued the hook's id.
UiSystem::~UiSystem() { runtime_->RemoveHook(hook_); }

void UiSystem::DrawAll() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::All())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // std::sort may reorder equal elements, so the serial fixes the order of canvases that share a
    // sorting order.
    return a->serial() < b->serial();
  });
  RenderQueue& queue = RenderQueue::Get();
  for (Canvas* c : roots) {
    c->Refresh();
    c->Draw(queue);
  }
}

}  // namespace engine::ui
