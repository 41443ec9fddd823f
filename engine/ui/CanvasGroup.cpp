/*
 * Combines the canvas groups over an object into one state, either by climbing from the object to
 * the root (Effective) or one level at a time from a state the caller already holds for the parent
 * (Below). Both fold the groups of a single object with the same helper.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) { Set(alpha_, std::clamp(a, 0.0f, 1.0f)); }

namespace {

// Folds the enabled groups on `go` into `s`; true when one ignores its parents.
bool Fold(const GameObject* go, CanvasGroup::State& s) {
  bool stop = false;
  for (const auto& c : go->components()) {
    if (!c || c->IsDestroying() || !c->enabled()) continue;
    const CanvasGroup* g = ComponentCast<CanvasGroup>(c.get());
    if (!g) continue;
    s.alpha *= g->alpha();
    s.interactable = s.interactable && g->interactable();
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
    stop = stop || g->ignoreParentGroups();
  }
  return stop;
}

}  // namespace

CanvasGroup::State CanvasGroup::Effective(const GameObject* object) {
  State s;
  for (const GameObject* go = object; go; go = go->parentObject())
    if (Fold(go, s)) break;
  return s;
}

// A group that ignores its parents drops the inherited state altogether: parent alpha 0.5 with own
// alpha 0.8 gives 0.8 then, and 0.4 otherwise.
CanvasGroup::State CanvasGroup::Below(const State& parent, const GameObject* object) {
  State own;
  return Fold(object, own) ? own : State{parent.alpha * own.alpha, parent.interactable && own.interactable,
                                          parent.blocksRaycasts && own.blocksRaycasts};
}

}  // namespace engine::ui
