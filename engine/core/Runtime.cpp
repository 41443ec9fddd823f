/*
 * Runs the frame loop over the registered components, hooks and coroutines, and tears down the
 * scenes at the end. Callbacks may change the lists being walked, so removing a component or hook
 * only nulls its entry, and Compact closes the gaps as the last act of Step. Destruction requests
 * are likewise queued by id and carried out near the end of the frame.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/log/Fatal.hpp"
#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"

namespace engine {

// Scenes are built with no callbacks; the callbacks run once the whole scene
// exists, so fields set by the builder are in place when Awake runs.
Runtime::Runtime()
    : active_(new Scene("Untitled", -1, true)),
      persistent_(new Scene("DontDestroyOnLoad", -1, true)),
      templates_(new Scene("Templates", -1, false)) {
  Require(current_ == nullptr, "a second engine::Runtime: there is one at a time");
  current_ = this;
  Time::Reset();
}

Runtime::~Runtime() {
  // Scene objects first, then what survives loads, then templates.
  auto clear = [](std::unique_ptr<Scene>& scene) {
    while (!scene->roots_.empty()) {
      GameObject* root = scene->roots_.back().get();
      root->DestroyNow();
      // DestroyNow may already have taken the root out of roots_, so the last entry is compared
      // again; a blind pop could remove a different root.
      if (!scene->roots_.empty() && scene->roots_.back().get() == root) scene->roots_.pop_back();
    }
  };
  clear(active_);
  clear(persistent_);
  clear(templates_);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Cleared last, so that code run by the teardown above can still call Current().
  current_ = nullptr;
}

Runtime& Runtime::Current() {
  Require(current_ != nullptr, "no engine::Runtime: make one before using objects, scenes or timed sequences");
  return *current_;
}

bool Runtime::HasCurrent() { return current_ != nullptr; }

void Runtime::Step(float dt) { Step(dt, dt); }

void Runtime::Step(float dt, float realDt) {
  Time::Advance(dt, realDt);
  // Frame-start hooks come first: a service stepped with the frame delivers
  // what was due before the queue is drained.
  RunHooks(FramePhase::FrameStart);
  MainThreadQueue::Drain();
  AdvanceLoads();
  RunHooks(FramePhase::Input);

  // Fixed before Start, so components registered during Start or Update wait for the next frame.
  // With 3 entries, one created in Update lands at index 3; the LateUpdate loop counts again and
  // reaches it, but skips it because started_ is still false.
  const std::size_t count = ticks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = ticks_[i];
    if (c && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = ticks_[i];
    if (c && c->started_) c->Update();
  }
  ResumeCoroutines(false);
  RunHooks(FramePhase::Update);
  const std::size_t lateCount = ticks_.size();
  for (std::size_t i = 0; i < lateCount; ++i) {
    Component* c = ticks_[i];
    if (c && c->started_) c->LateUpdate();
  }
  RunHooks(FramePhase::Render);
  ResumeCoroutines(true);
  RunHooks(FramePhase::EndOfFrame);
  FlushDestroyed();
  // Runs after the flush, so entries nulled by this frame's destruction are dropped at once.
  Compact();
}

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHook_, phase, std::move(hook)});
  return nextHook_++;
}

// Only empties the function: erasing here would shift the entries under a RunHooks loop that is
// still running.
void Runtime::RemoveHook(HookId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    // The copy also keeps the function alive if the hook removes itself while it runs.
    auto fn = hooks_[i].fn;  // the hook may add hooks
    fn();
  }
}

// Keeps the id, not the pointer: if the object is queued twice or dies earlier, the later lookup
// finds null and skips it.
void Runtime::QueueDestroy(Object* object) { destroyQueue_.push_back(object->id()); }

void Runtime::FlushDestroyed() {
  // OnDestroy may queue more; keep going until the frame is clean.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    // The swap leaves an empty queue for requests made during DestroyNow, so the batch being
    // walked never changes.
    batch.swap(destroyQueue_);
    for (const ObjectId& id : batch)
      if (Object* o = ObjectTable::Find(id)) o->DestroyNow();
  }
}

void Runtime::Register(Component* c) {
  if (!c->ticks_) return;
  c->tickIndex_ = static_cast<std::int32_t>(ticks_.size());
  ticks_.push_back(c);
}

void Runtime::Unregister(Component* c) {
  // Checks that the slot still holds this component, so an index of -1 or an outdated one cannot
  // clear another's entry.
  if (c->tickIndex_ >= 0 && static_cast<std::size_t>(c->tickIndex_) < ticks_.size() &&
      ticks_[static_cast<std::size_t>(c->tickIndex_)] == c) {
    ticks_[static_cast<std::size_t>(c->tickIndex_)] = nullptr;
    ticksDirty_ = true;
  }
  c->tickIndex_ = -1;
}

void Runtime::Compact() {
  if (ticksDirty_) {
    std::size_t out = 0;
    // Closes the gaps in place and keeps the call order: in {A, null, B}, B moves to index 1 and
    // its tickIndex_ follows, which Unregister depends on.
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
      if (!ticks_[i]) continue;
      ticks_[out] = ticks_[i];
      ticks_[out]->tickIndex_ = static_cast<std::int32_t>(out);
      ++out;
    }
    ticks_.resize(out);
    ticksDirty_ = false;
  }
  if (routinesDirty_) {
    std::erase_if(routines_, [](const Routine& r) { return r.dead && !r.handle; });
    routinesDirty_ = false;
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

}  // namespace engine
