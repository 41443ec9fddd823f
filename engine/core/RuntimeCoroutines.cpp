// The frame loop's scheduler of timed sequences.
#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

namespace engine {

namespace detail {
// `until` is an absolute moment on the chosen clock: at game time 2.0 a wait of 0.5 ends at 2.5.
// The frame number is kept as well, since ResumeCoroutines asks for a later frame than this one; a
// zero or negative wait therefore still gives up the rest of the frame.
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

// Swallowing the exception lets the coroutine run on to its final suspend point, where h.done()
// makes the resuming function clean it up like one that ended normally.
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
  // A running sequence may start another, so the outer id is kept and put back; StopCoroutine
  // compares against it to recognise a sequence stopping itself.
  runningRoutine_ = id;
  h.resume();
  runningRoutine_ = outer;
  // Looked up again by id, because the body may have started more sequences and the push_back may
  // have moved the vector's elements.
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

// An id that is not in the list counts as not running, so a Child wait on a sequence that has
// already ended is over at once.
bool Runtime::CoroutineRunning(CoroutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const Routine& r) { return r.id == handle.id() && !r.dead; });
}

std::size_t Runtime::CoroutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.dead; }));
}

void Runtime::ResumeCoroutines(bool endOfFrame) {
  // The count is fixed before the loop, so sequences started during this pass, which already ran
  // to their first wait, are not looked at until the next one.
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
        // The small slack accepts a clock that falls a rounding error short of `until`; without it
        // the wait could last a frame too long.
        case Wait::Kind::Seconds: ready = frame > w.frame && Time::time() + 1e-9 >= w.until; break;
        case Wait::Kind::RealSeconds: ready = frame > w.frame && Time::realtimeSinceStartup() + 1e-9 >= w.until; break;
        case Wait::Kind::EndOfFrame: ready = false; break;
        // A wait without a predicate is ready immediately, since nothing could ever end it.
        case Wait::Kind::Until: ready = !w.predicate || w.predicate(); break;
        case Wait::Kind::While: ready = !w.predicate || !w.predicate(); break;
        case Wait::Kind::Async: ready = !w.operation || w.operation->isDone(); break;
        case Wait::Kind::Child: ready = !CoroutineRunning(w.child); break;
      }
    }
    // The predicate may have stopped this very sequence.
    if (!ready || routines_[i].dead) continue;
    // Cleared before resuming, because the body leaves its next wait in this same place; clearing
    // it afterwards would wipe that out.
    w = Wait{};
    const std::uint32_t outer = runningRoutine_;
    runningRoutine_ = id;
    h.resume();
    runningRoutine_ = outer;
    Routine& r = routines_[i];  // re-read: resuming may have grown the vector
    // A sequence that stopped itself was only marked dead, with its frame left intact; it is
    // suspended by now, so its frame is destroyed here.
    if (h.done() || r.dead) {
      h.destroy();
      r.handle = {};
      r.dead = true;
      routinesDirty_ = true;
    }
  }
}

}  // namespace engine
