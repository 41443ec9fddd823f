#pragma once
// Fades and locks a whole UI subtree: `alpha` multiplies the colour of every
// graphic below, `blocksRaycasts` false lets the pointer pass through them to
// whatever lies beneath (other UI or the world), `interactable` false turns
// off the buttons and sliders below. Nested groups combine (alphas multiply,
// the flags must hold in every group) up to a group that ignores its parents.
//
//   auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
//   group->SetBlocksRaycasts(false);   // the dragged card lets the terminal see the pointer
//
// Owned by its game object; a disabled group has no effect.

#include "engine/core/Component.hpp"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups on `object` and above it amount to.
  static State Effective(const GameObject* object);
  // The same, from what its parent's amount to: walks down a tree pass it on
  // instead of climbing from every graphic.
  static State Below(const State& parent, const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
