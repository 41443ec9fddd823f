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

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/ChangedValue.hpp"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { Set(interactable_, on); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { Set(ignoreParentGroups_, on); }

  // Moves on whenever a group's value changes, so that what was worked out
  // from them can be kept while it holds.
  static std::uint64_t version() { return version_; }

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
  template <class T>
  static void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) ++version_;
  }

  static inline std::uint64_t version_ = 0;
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
