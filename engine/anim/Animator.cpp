/*
 * Runs a state machine of clips: Play and SetTrigger choose a state, Enter makes it current and
 * poses it, and Advance moves its clock, fires the events passed on the way and follows the link
 * to the next state. LateUpdate drives this each frame in a fixed order: the owed default state,
 * then waiting triggers, then time. Events run foreign code in the middle of a step, so Advance
 * and FireEvents check after each delivery whether the animator still exists and whether entered_
 * has changed. Bound targets are cached per state name and must be dropped whenever that name gets
 * another clip.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEventReceiver.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

// A chain of states that all end at once (zero-length clips) stops here.
constexpr int kMaxStatesPerStep = 8;

// A target counts as gone when its reference carries an id but no longer resolves. One without an
// id was never bound, and counting it would make Enter bind again on each entry.
bool AnyBoundTargetGone(const std::vector<TrackTarget>& targets) {
  return std::any_of(targets.begin(), targets.end(), [](const TrackTarget& t) {
    return (t.transform.id() && !t.transform) || (t.renderer.id() && !t.renderer);
  });
}

}  // namespace

void Animator::AddState(std::shared_ptr<const AnimationClip> clip, std::string next) {
  if (!clip) {
    Log::Warning("Animator on '{}': a state without a clip is ignored", name());
    return;
  }
  // The key is copied first because the clip is moved into the State below.
  std::string key = clip->name();
  // Cached targets belong to the tracks of the clip being replaced, so the next Enter has to bind
  // afresh.
  bindings_.erase(key);
  states_.insert_or_assign(std::move(key), State{std::move(clip), std::move(next)});
}

void Animator::BindTrigger(std::string trigger, std::string state) { triggers_.insert_or_assign(std::move(trigger), std::move(state)); }

bool Animator::LoadJson(std::string_view text, std::string_view what) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("{}: not an animator description (a JSON object); nothing loaded", what);
    return false;
  }
  auto fail = [&](std::string_view why) {
    Log::Error("{}: {}; nothing loaded", what, why);
    return false;
  };
  // Everything is parsed into local maps first; the members change only after the last check, so
  // an error halfway leaves the animator as it was.
  std::map<std::string, State, std::less<>> states;
  if (json.contains("clips")) {
    if (!json["clips"].is_array()) return fail("\"clips\" is not a list");
    for (const auto& c : json["clips"]) {
      auto clip = AnimationClip::FromJson(c, what);
      if (!clip) return false;  // FromJson said why
      std::string next;
      if (c.contains("next")) {
        if (!c["next"].is_string()) return fail("\"next\" of '" + clip->name() + "' is not a state name");
        next = c["next"].get<std::string>();
      }
      std::string key = clip->name();
      states.insert_or_assign(std::move(key), State{std::make_shared<const AnimationClip>(std::move(*clip)), std::move(next)});
    }
  }
  // Names may refer to states in this text or to those added earlier, so a second description can
  // build on the first.
  auto known = [&](const std::string& s) { return states.count(s) || states_.count(s); };
  for (const auto& [name, state] : states)
    if (!state.next.empty() && !known(state.next)) return fail("'" + name + "' is followed by the unknown state '" + state.next + "'");
  std::map<std::string, std::string, std::less<>> triggers;
  if (json.contains("triggers")) {
    if (!json["triggers"].is_object()) return fail("\"triggers\" is not an object of trigger: state");
    for (const auto& [trigger, state] : json["triggers"].items()) {
      if (!state.is_string() || !known(state.get<std::string>()))
        return fail("trigger '" + trigger + "' names no known state");
      triggers[trigger] = state.get<std::string>();
    }
  }
  std::string defaultState;
  if (json.contains("default")) {
    if (!json["default"].is_string() || !known(json["default"].get<std::string>()))
      return fail("\"default\" names no known state");
    defaultState = json["default"].get<std::string>();
  }
  // No check can fail from here on. Existing states and triggers of the same name are replaced,
  // and an absent default leaves the earlier one in place.
  for (auto& [name, state] : states) {
    bindings_.erase(name);
    states_.insert_or_assign(name, std::move(state));
  }
  for (auto& [trigger, state] : triggers) triggers_.insert_or_assign(trigger, std::move(state));
  if (!defaultState.empty()) defaultState_ = std::move(defaultState);
  return true;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!triggers_.count(trigger)) {
    Log::Warning("Animator on '{}': unknown trigger '{}'", name(), trigger);
    return;
  }
  // A trigger waits at most once however often it is set, and keeps the place of its first call.
  if (std::find(pending_.begin(), pending_.end(), trigger) == pending_.end()) pending_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  if (!triggers_.count(trigger)) {
    Log::Warning("Animator on '{}': unknown trigger '{}'", name(), trigger);
    return;
  }
  std::erase(pending_, trigger);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  auto it = states_.find(state);
  if (it == states_.end()) {
    Log::Warning("Animator on '{}': no state '{}' to play", name(), state);
    return false;
  }
  // An explicit Play settles the start owed since OnEnable; otherwise the next LateUpdate would
  // replace this state with the default one.
  restart_ = false;
  const float nt = std::clamp(normalizedTime, 0.0f, 1.0f);
  Enter(it->first, it->second, nt * it->second.clip->length());
  return true;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0;
  const float length = clip_->length();
  // A zero-length clip has no fraction to give and reads as already at its end.
  return length > 0 ? time_ / length : 1;
}

bool Animator::isPlaying() const { return clip_ && (clip_->loop() || !finished_); }

void Animator::Enter(const std::string& state, const State& s, float time) {
  current_ = state;
  clip_ = s.clip;
  std::vector<TrackTarget>& targets = bindings_[state];
  // Bound once per state; again only when a bound child has gone since.
  if (targets.size() != clip_->tracks().size() || AnyBoundTargetGone(targets)) targets = clip_->Bind(transform(), name());
  time_ = time;
  // FireEvents leaves out its lower bound, so -1 lets an event at time 0 fire. Entering at 0.5 s
  // puts the cursor there, and events up to and including 0.5 s are skipped.
  eventCursor_ = time > 0 ? time : -1;
  finished_ = false;
  ++entered_;
  clip_->Apply(targets, time_);
}

void Animator::Advance(float seconds) {
  if (seconds <= 0) return;
  const Ref<Animator> self(this);
  for (int hop = 0; clip_ && hop < kMaxStatesPerStep; ++hop) {
    const std::uint32_t entered = entered_;
    // Events may destroy this animator or start another state.
    auto interrupted = [&] { return !self || entered != entered_; };
    // The clip is held here: a state replaced from an event must outlive its step.
    const std::shared_ptr<const AnimationClip> clip = clip_;
    const float length = clip->length();
    float end = time_ + seconds;

    if (clip->loop() && length > 0) {
      // Loops skipped by a very long step would only repeat their events.
      if (end >= 2 * length) end = length + std::fmod(end, length);
      while (end >= length) {
        FireEvents(eventCursor_, length);
        if (interrupted()) return;
        end -= length;
        // Back below zero, so that an event at time 0 fires again on each lap.
        eventCursor_ = -1;
      }
      FireEvents(eventCursor_, end);
      if (interrupted()) return;
      time_ = eventCursor_ = end;
      clip->Apply(bindings_[current_], time_);
      return;
    }

    const float stop = std::min(end, length);
    FireEvents(eventCursor_, stop);
    if (interrupted()) return;
    time_ = stop;
    eventCursor_ = std::max(eventCursor_, stop);
    clip->Apply(bindings_[current_], time_);
    // Once finished, later calls stop here, so the follow-up state is not started twice and a held
    // last frame stays put.
    if (end < length || finished_) return;
    finished_ = true;
    // Looked up by name only after the events ran, since one of them may have replaced this state
    // and its follower.
    const std::string next = states_.count(current_) ? states_.find(current_)->second.next : std::string{};
    if (next.empty()) return;  // holds the last frame
    auto it = states_.find(next);
    if (it == states_.end()) {
      Log::Warning("Animator on '{}': state '{}' is followed by the unknown state '{}'", name(), current_, next);
      return;
    }
    // The time past the end is not lost: it runs in the next state.
    seconds = end - length;
    // At 0.9 s of a 1 s clip, a 0.3 s step leaves 0.2 s for the next pass. Even with nothing left,
    // that pass still fires the new state's events at time 0.
    Enter(it->first, it->second, 0);
  }
}

void Animator::FireEvents(float from, float to) {
  if (!clip_) return;
  const std::shared_ptr<const AnimationClip> clip = clip_;
  const Ref<Animator> self(this);
  const std::uint32_t entered = entered_;
  for (const AnimationClip::Event& e : clip->events()) {
    // The range excludes `from` and includes `to`, so an event exactly on the border of two steps
    // fires once.
    if (e.time <= from || e.time > to) continue;
    Deliver(e.function);
    if (!self || entered != entered_) return;
  }
}

void Animator::Deliver(const std::string& function) {
  GameObject* go = gameObject();
  // References are gathered before any call, because a receiver may add or remove components and
  // so upset a loop over the live list.
  std::vector<Ref<Component>> components;
  components.reserve(go->components().size());
  for (const auto& c : go->components()) components.emplace_back(c.get());
  const Ref<Animator> self(this);
  bool taken = false;
  for (const Ref<Component>& c : components) {
    auto* receiver = ComponentCast<AnimationEventReceiver>(c.get());
    if (!receiver) continue;
    // The call stands left of the `||`, so later receivers are still asked after one has taken the
    // event.
    taken = receiver->OnAnimationEvent(function) || taken;
    if (!self) return;
  }
  if (!taken && unreceived_.insert(function).second)
    Log::Warning("Animator on '{}': no component takes the animation event '{}'", name(), function);
}

void Animator::OnEnable() { restart_ = true; }

void Animator::OnDisable() { pending_.clear(); }

void Animator::LateUpdate() {
  if (restart_) {
    restart_ = false;
    if (!defaultState_.empty()) Play(defaultState_);
  }
  if (!pending_.empty()) {
    std::vector<std::string> fired;
    fired.swap(pending_);
    // Triggers play in the order they were set, each replacing the state before it, so the last
    // one decides what is shown. They come after the default state and therefore win over it on
    // the frame of enabling.
    for (const std::string& trigger : fired) {
      auto it = triggers_.find(trigger);
      if (it != triggers_.end()) Play(it->second);
    }
  }
  Advance((unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_);
}

}  // namespace engine
