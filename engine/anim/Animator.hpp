#pragma once
// Plays authored clips on its object and children, state by state. A named
// trigger starts the state bound to it; a state may name the state that
// follows when its clip ends.
//
//   auto* a = go->AddComponent<engine::Animator>();
//   a->AddState(showClip, "Idle");         // Show, then Idle
//   a->AddState(idleClip);
//   a->BindTrigger("ShowBubble", "Show");
//   a->SetDefaultState("Idle");
//   a->SetTrigger("ShowBubble");           // starts in this frame's LateUpdate
//
// Triggers wait until the animator's next LateUpdate, so setting one and
// resetting it in the same frame does nothing. Enabling the animator starts
// the default state; disabling it drops waiting triggers. Clip events go to
// the AnimationEventReceiver components of this object. Owned by its game
// object; clips are shared, read-only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Animator final : public Component {
 public:
  // A state is named after its clip; a second clip of the same name replaces
  // the first. `next` may be empty (the last frame holds).
  void AddState(std::shared_ptr<const AnimationClip> clip, std::string next = {});
  void BindTrigger(std::string trigger, std::string state);
  void SetDefaultState(std::string state) { defaultState_ = std::move(state); }

  // States from JSON, added to those already here:
  //   {"clips": [<AnimationClip JSON, plus "next": "State">...],
  //    "triggers": {"ShowBubble": "Show"}, "default": "Idle"}
  // Bad input logs one error line and adds nothing.
  bool LoadJson(std::string_view text, std::string_view what);

  // An unknown trigger logs one warning naming it and this object.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  // Starts `state` now, `normalizedTime` (0..1) into its clip.
  bool Play(std::string_view state, float normalizedTime = 0);

  const std::string& currentState() const { return current_; }
  bool IsInState(std::string_view state) const { return current_ == state; }
  // Seconds into the current state's clip (within the loop, for looping clips).
  float stateTime() const { return time_; }
  float normalizedTime() const;
  // A state runs and has not reached its end (looping states never do).
  bool isPlaying() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  // Plays on real time, untouched by Time::timeScale (pause menus).
  void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  // Advances by `seconds` of animation time now; LateUpdate does this with
  // the frame's time.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct State {
    std::shared_ptr<const AnimationClip> clip;
    std::string next;
  };
  void Enter(const std::string& name, const State& state, float time);
  void FireEvents(float from, float to);
  void Deliver(const std::string& function);

  std::map<std::string, State, std::less<>> states_;
  std::map<std::string, std::string, std::less<>> triggers_;
  std::string defaultState_;
  std::map<std::string, std::vector<TrackTarget>, std::less<>> bindings_;

  std::vector<std::string> pending_;
  std::string current_;
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<TrackTarget> targets_;
  float time_ = 0;
  float eventCursor_ = -1;  // events up to here have fired
  bool finished_ = false;
  bool restart_ = false;  // enabled: the default state starts at the next LateUpdate
  std::uint32_t entered_ = 0;  // counts Enter calls, so events see a switch
  float speed_ = 1;
  bool unscaled_ = false;
  std::set<std::string, std::less<>> unreceived_;  // event names already reported
};

}  // namespace engine
