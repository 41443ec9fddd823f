#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"

namespace engine {

// Scenes are built with no callbacks; the callbacks run once the whole scene
// exists, so fields set by the builder are in place when Awake runs.
Runtime::Runtime()
    : active_(new Scene("Untitled", -1, true)),
      persistent_(new Scene("DontDestroyOnLoad", -1, true)),
      templates_(new Scene("Templates", -1, false)) {
  assert(current_ == nullptr && "one runtime at a time");
  current_ = this;
  Time::Reset();
}

Runtime::~Runtime() {
  // Scene objects first, then what survives loads, then templates.
  auto clear = [](std::unique_ptr<Scene>& scene) {
    while (!scene->roots_.empty()) {
      GameObject* root = scene->roots_.back().get();
      root->DestroyNow();
      if (!scene->roots_.empty() && scene->roots_.back().get() == root) scene->roots_.pop_back();
    }
  };
  clear(active_);
  clear(persistent_);
  clear(templates_);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  current_ = nullptr;
}

Runtime& Runtime::Current() {
  assert(current_ && "no engine runtime");
  return *current_;
}

bool Runtime::HasCurrent() { return current_ != nullptr; }

void Runtime::Step(float dt) { Step(dt, dt); }

void Runtime::Step(float dt, float realDt) {
  Time::Advance(dt, realDt);
  MainThreadQueue::Drain();
  RunHooks(FramePhase::FrameStart);
  AdvanceLoads();
  RunHooks(FramePhase::Input);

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
  Compact();
}

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHook_, phase, std::move(hook)});
  return nextHook_++;
}

void Runtime::RemoveHook(HookId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;  // the hook may add hooks
    fn();
  }
}

void Runtime::QueueDestroy(Object* object) { destroyQueue_.push_back(object->id()); }

void Runtime::FlushDestroyed() {
  // OnDestroy may queue more; keep going until the frame is clean.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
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

// ---- timed sequences -------------------------------------------------------

namespace detail {
Wait MakeSecondsWait(float seconds, bool realtime) {
  Wait w;
  w.kind = realtime ? Wait::Kind::RealSeconds : Wait::Kind::Seconds;
  w.until = (realtime ? Time::realtimeSinceStartup() : Time::time()) + seconds;
  w.frame = Time::frameCount();
  return w;
}
Wait MakeFrameWait() {
  Wait w;
  w.kind = Wait::Kind::Frame;
  w.frame = Time::frameCount();
  return w;
}
}  // namespace detail

void Coroutine::promise_type::unhandled_exception() {
  Log::Error("A timed sequence threw an exception; it is stopped");
}

bool CoroutineHandle::Running() const {
  return Runtime::HasCurrent() && Runtime::Current().CoroutineRunning(*this);
}

CoroutineHandle Runtime::StartCoroutine(Component* owner, Coroutine coroutine) {
  Coroutine::Handle h = coroutine.Release();
  if (!h) return {};
  const std::uint32_t id = nextRoutine_++;
  routines_.push_back({id, h, owner ? owner->id() : ObjectId{}, false});
  // Run up to the first wait, as a timed sequence does when started.
  const std::uint32_t outer = runningRoutine_;
  runningRoutine_ = id;
  h.resume();
  runningRoutine_ = outer;
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Routine& r) { return r.id == id; });
  if (it != routines_.end() && (h.done() || it->dead)) {
    h.destroy();
    it->handle = {};
    it->dead = true;
    routinesDirty_ = true;
  }
  return CoroutineHandle(id);
}

void Runtime::StopCoroutine(CoroutineHandle handle) {
  for (auto& r : routines_) {
    if (r.id != handle.id() || r.dead) continue;
    r.dead = true;
    routinesDirty_ = true;
    // A sequence that stops itself is destroyed once it suspends.
    if (r.id != runningRoutine_ && r.handle) {
      auto h = r.handle;
      r.handle = {};
      h.destroy();
    }
  }
}

void Runtime::StopCoroutinesOf(const Component* owner) {
  const ObjectId oid = owner->id();
  for (std::size_t i = 0; i < routines_.size(); ++i)
    if (!routines_[i].dead && routines_[i].owner == oid) StopCoroutine(CoroutineHandle(routines_[i].id));
}

bool Runtime::CoroutineRunning(CoroutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const Routine& r) { return r.id == handle.id() && !r.dead; });
}

std::size_t Runtime::CoroutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.dead; }));
}

void Runtime::ResumeCoroutines(bool endOfFrame) {
  const std::size_t count = routines_.size();
  const std::uint64_t frame = Time::frameCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (routines_[i].dead || !routines_[i].handle) continue;
    Coroutine::Handle h = routines_[i].handle;
    const std::uint32_t id = routines_[i].id;
    Wait& w = h.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == Wait::Kind::EndOfFrame;
    } else {
      switch (w.kind) {
        case Wait::Kind::None: ready = true; break;
        case Wait::Kind::Frame: ready = frame > w.frame; break;
        case Wait::Kind::Seconds: ready = frame > w.frame && Time::time() + 1e-9 >= w.until; break;
        case Wait::Kind::RealSeconds: ready = frame > w.frame && Time::realtimeSinceStartup() + 1e-9 >= w.until; break;
        case Wait::Kind::EndOfFrame: ready = false; break;
        case Wait::Kind::Until: ready = !w.predicate || w.predicate(); break;
        case Wait::Kind::While: ready = !w.predicate || !w.predicate(); break;
        case Wait::Kind::Async: ready = !w.operation || w.operation->isDone(); break;
        case Wait::Kind::Child: ready = !CoroutineRunning(w.child); break;
      }
    }
    // The predicate may have stopped this very sequence.
    if (!ready || routines_[i].dead) continue;
    w = Wait{};
    const std::uint32_t outer = runningRoutine_;
    runningRoutine_ = id;
    h.resume();
    runningRoutine_ = outer;
    Routine& r = routines_[i];  // re-read: resuming may have grown the vector
    if (h.done() || r.dead) {
      h.destroy();
      r.handle = {};
      r.dead = true;
      routinesDirty_ = true;
    }
  }
}

// ---- scenes ---------------------------------------------------------------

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
  if (sceneLoaded.HasHandlers()) sceneLoaded(active_.get());
}

}  // namespace engine
