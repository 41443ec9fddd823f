// One frame of the tween store: stepping, sequences playing their steps,
// and writing values into targets.
#include "engine/tween/TweenStore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/tween/TweenShapes.hpp"

namespace engine::tween_detail {

// ---- the frame ------------------------------------------------------------

// Spends the delay first; false while some of it is left. The rest of `dt`
// goes on to the tween itself.
static bool ConsumeDelay(Slot& s, float& dt) {
  if (s.delayLeft <= 0) return true;
  if (dt < s.delayLeft) {
    s.delayLeft -= dt;
    return false;
  }
  dt -= s.delayLeft;
  s.delayLeft = 0;
  return true;
}

void TweenStore::Update(float dt, float unscaledDt) {
  if (updating_) return;
  updating_ = true;
  const auto frame = static_cast<std::uint32_t>(Time::frameCount());
  const std::uint64_t releases = ObjectTable::ReleaseCount();
  // Tweens made during this pass wait for the next frame.
  const std::size_t n = active_.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Entry e = active_[k];
    Hot& h = *e.hot;
    if (h.generation != e.generation) continue;
    if (h.path != Path::General) {
      // A started world move at time scale 1, nothing to call back,
      // mid-loop: see ChoosePath. Its target is looked up again only once
      // some object has gone since the targets were last known alive.
      Object* target = ObjectTable::ReleaseCount() == targetsChecked_
                           ? h.object
                           : (h.object = ObjectTable::Find(slots_[e.index].target));
      const float t = h.elapsed + dt;
      if (target && t < h.duration) {
        h.elapsed = t;
        const float f = t * h.inverseDuration;
        const float v = h.path == Path::PlainOutQuad ? 1 - (1 - f) * (1 - f) : f;
        static_cast<Transform*>(target)->SetPosition(Vec3{h.a[0] + (h.b[0] - h.a[0]) * v,
                                                          h.a[1] + (h.b[1] - h.a[1]) * v,
                                                          h.a[2] + (h.b[2] - h.a[2]) * v});
        continue;
      }
    }
    Slot& s = slots_[e.index];
    if (s.state != State::Live || s.parent >= 0) continue;
    // A tween counts time from the frame after the one that made it.
    if (s.createdFrame == frame) continue;
    const float step = ((s.flags & kUnscaled) ? unscaledDt : dt) * s.timeScale;
    if (!StepPlain(e.index, step)) Step(e.index, step);
  }
  // Every plain move was looked up in this pass, or made plain with its
  // target just found; unless an object went meanwhile, all are alive.
  if (ObjectTable::ReleaseCount() == releases) targetsChecked_ = releases;
  updating_ = false;
  if (stale_ > 0) Compact();
}

void TweenStore::Compact() {
  std::erase_if(active_, [this](const Entry& e) {
    const Slot& s = slots_[e.index];
    return e.hot->generation != e.generation || s.state == State::Free || s.parent >= 0;
  });
  stale_ = 0;
}

// Only free world moves in game time, at time scale 1, with the default or a
// linear ease and no callbacks take the plain path; the options that change
// that choose again.
void TweenStore::ChoosePath(std::uint32_t i) {
  const Slot& s = slots_[i];
  Hot& h = hot_[i];
  h.path = Path::General;
  constexpr std::uint16_t mask = kStarted | kRecapture | kHasTarget | kUserCode | kIsSequence | kUnscaled;
  if (s.state != State::Live || s.parent >= 0 || (s.flags & mask) != (kStarted | kHasTarget) || s.callbacks >= 0 ||
      s.delayLeft > 0 || s.timeScale != 1 || s.channel != &kPosition || s.shape != Shape::Lerp ||
      s.loopType != LoopType::Restart || (s.ease != Ease::OutQuad && s.ease != Ease::Linear))
    return;
  // A gone target stays on the general path, which kills the tween.
  h.object = ObjectTable::Find(s.target);
  if (!h.object) return;
  h.path = s.ease == Ease::OutQuad ? Path::PlainOutQuad : Path::PlainLinear;
}

// The common case, kept small enough to inline into the frame loop: a tween
// of an engine object in the middle of a loop, no callbacks. False when the
// general step must do it.
inline bool TweenStore::StepPlain(std::uint32_t i, float dt) {
  const Slot& s = slots_[i];
  Hot& h = hot_[i];
  constexpr std::uint16_t mask = kStarted | kRecapture | kHasTarget | kUserCode | kIsSequence;
  if ((s.flags & mask) != (kStarted | kHasTarget) || s.callbacks >= 0 || s.delayLeft > 0 ||
      !(h.elapsed + dt < h.duration))
    return false;
  Object* target = ObjectTable::Find(s.target);
  if (!target) return false;
  h.elapsed += dt;
  if (s.channel != &kPosition || s.shape != Shape::Lerp || s.loopType != LoopType::Restart ||
      (s.ease != Ease::OutQuad && s.ease != Ease::Linear)) {
    Write(i, target);
    return true;
  }
  const float f = h.elapsed * h.inverseDuration;
  const float e = s.ease == Ease::OutQuad ? 1 - (1 - f) * (1 - f) : f;
  static_cast<Transform*>(target)->SetPosition(
      Vec3{h.a[0] + (h.b[0] - h.a[0]) * e, h.a[1] + (h.b[1] - h.a[1]) * e, h.a[2] + (h.b[2] - h.a[2]) * e});
  return true;
}

void TweenStore::Step(std::uint32_t i, float dt) {
  if (StepPlain(i, dt)) return;
  if (slots_[i].kind == Kind::Tweener)
    AdvanceTweener(i, dt);
  else
    AdvanceSequence(i, dt);
}

void TweenStore::AdvanceTweener(std::uint32_t i, float dt) {
  Slot* s = &slots_[i];
  Hot* h = &hot_[i];
  const std::uint32_t gen = h->generation;
  if (s->flags & kTargetGone) return;
  s->flags |= kTouched;
  Object* target = nullptr;
  if (s->flags & kHasTarget) {
    target = ObjectTable::Find(s->target);
    if (!target) {
      TargetGone(i);
      return;
    }
  }
  if (!ConsumeDelay(*s, dt)) return;
  if (!(s->flags & kStarted)) {
    s->flags |= kStarted;
    if (s->loops < 0 && h->duration <= 0) {
      Log::Warning("Tween: an endless loop of a zero-length tween plays once");
      s->loops = 1;
    }
    if (!(s->flags & kCaptured)) Capture(i, target);
    if (!Alive(i, gen)) return;
    Fire(i, Hook::Start);
    if (!Alive(i, gen)) return;
    ChoosePath(i);
  } else if (s->flags & kRecapture) {
    Recapture(i, target);
    if (!Alive(i, gen)) return;
  }
  h->elapsed += dt;
  const bool wantsSteps = s->callbacks >= 0 && callbacks_[static_cast<std::uint32_t>(s->callbacks)]
                                                   .fns[static_cast<int>(Hook::StepComplete)];
  if (!wantsSteps && h->duration > 0 && h->elapsed >= h->duration && !LastLoop(*s)) {
    // Whole loops at once: nobody watches the loop ends.
    auto loops = static_cast<std::int64_t>(h->elapsed / h->duration);
    if (s->loops >= 0) loops = std::min<std::int64_t>(loops, s->loops - 1 - s->completed);
    s->completed += static_cast<std::int32_t>(loops);
    h->elapsed = std::max(0.0f, h->elapsed - static_cast<float>(loops) * h->duration);
  }
  while (h->elapsed >= h->duration && !LastLoop(*s)) {
    const float over = h->elapsed - h->duration;
    if (wantsSteps) {
      h->elapsed = h->duration;
      if (!Apply(i) || !Alive(i, gen)) return;
      Fire(i, Hook::StepComplete);
      if (!Alive(i, gen)) return;
    }
    ++s->completed;
    h->elapsed = over;
  }
  const bool finished = LastLoop(*s) && h->elapsed >= h->duration;
  if (finished) h->elapsed = h->duration;
  if (!Apply(i) || !Alive(i, gen)) return;
  Fire(i, Hook::Update);
  if (!Alive(i, gen)) return;
  if (finished) Finish(i, gen);
}

void TweenStore::AdvanceSequence(std::uint32_t i, float dt) {
  Slot* s = &slots_[i];
  Hot* h = &hot_[i];
  const std::uint32_t gen = h->generation;
  s->flags |= kTouched;
  if (!ConsumeDelay(*s, dt)) return;
  if (!(s->flags & kStarted)) {
    s->flags |= kStarted;
    if (s->loops < 0 && h->duration <= 0) {
      Log::Warning("Tween: an endless loop of a zero-length sequence plays once");
      s->loops = 1;
    }
    Fire(i, Hook::Start);
    if (!Alive(i, gen)) return;
  }
  bool finished = false;
  for (;;) {
    const bool backward = s->loopType == LoopType::Yoyo && (s->completed % 2 == 1);
    const float to = std::min(h->elapsed + dt, h->duration);
    dt = h->elapsed + dt - to;
    if (backward) {
      SeekChildren(i, h->duration - to);
      if (!Alive(i, gen)) return;
    } else if (!DriveChildren(i, gen, to)) {
      return;
    }
    h->elapsed = to;
    if (h->elapsed < h->duration) break;
    if (LastLoop(*s)) {
      finished = true;
      break;
    }
    Fire(i, Hook::StepComplete);
    if (!Alive(i, gen)) return;
    ++s->completed;
    h->elapsed = 0;
    const bool nextBackward = s->loopType == LoopType::Yoyo && (s->completed % 2 == 1);
    if (!nextBackward) {
      const bool incremental = s->loopType == LoopType::Incremental;
      RewindChildren(i, incremental);
      // A restart shows the start of the loop at once, even of steps that
      // begin later in it.
      if (!incremental) SeekChildren(i, 0);
      if (!Alive(i, gen)) return;
    }
    if (dt <= 0 && h->duration > 0) break;
  }
  Fire(i, Hook::Update);
  if (!Alive(i, gen)) return;
  if (finished) Finish(i, gen);
}

// Plays the steps of one forward loop up to sequence time `to`. False once the
// sequence is gone.
bool TweenStore::DriveChildren(std::uint32_t seq, std::uint32_t gen, float to) {
  SequenceData& d = sequences_[static_cast<std::uint32_t>(slots_[seq].sequence)];
  // Steps cannot be added once a sequence plays, so indices stay valid.
  for (std::size_t k = 0; k < d.items.size(); ++k) {
    Item& it = d.items[k];
    if (it.start > to) break;
    if (it.done) continue;
    if (it.callback >= 0) {
      it.done = true;
      FireItem(it.callback);
    } else {
      const auto child = static_cast<std::uint32_t>(it.tween);
      const float local = std::min(to - it.start, it.span);
      const float delta = (local - it.local) * it.rate;
      it.local = local;
      if (local >= it.span) {
        it.done = true;
        // Whatever rounding left over, the step ends within its span.
        Step(child, Remaining(child) + 1);
      } else {
        Step(child, delta);
      }
    }
    if (!Alive(seq, gen)) return false;
  }
  return true;
}

// Yoyo loops play backwards without callbacks: the steps only show the
// values of sequence time `to`.
void TweenStore::SeekChildren(std::uint32_t seq, float to) {
  SequenceData& d = sequences_[static_cast<std::uint32_t>(slots_[seq].sequence)];
  // Where steps share a value, a step already begun at `to` wins over one
  // still ahead, and among those ahead the earliest, whose start value is what
  // the others left.
  for (std::size_t k = d.items.size(); k-- > 0;) {
    const Item& it = d.items[k];
    if (it.tween >= 0 && it.start > to) Seek(static_cast<std::uint32_t>(it.tween), 0);
  }
  for (const Item& it : d.items) {
    if (it.tween < 0 || it.start > to) continue;
    Seek(static_cast<std::uint32_t>(it.tween), std::min(to - it.start, it.span) * it.rate);
  }
}

void TweenStore::Seek(std::uint32_t i, float position) {
  Slot& s = slots_[i];
  Hot& h = hot_[i];
  if ((s.flags & kTargetGone) || !(s.flags & kStarted)) return;
  float t = std::max(0.0f, position - s.delay);
  const std::int32_t loops = std::max(1, s.loops);
  if (h.duration <= 0) {
    s.completed = loops - 1;
    h.elapsed = 0;
  } else {
    auto k = static_cast<std::int32_t>(t / h.duration);
    if (k >= loops) {
      s.completed = loops - 1;
      h.elapsed = h.duration;
    } else {
      s.completed = k;
      h.elapsed = t - static_cast<float>(k) * h.duration;
    }
  }
  if (s.kind == Kind::Tweener) {
    Apply(i);
    return;
  }
  const bool backward = s.loopType == LoopType::Yoyo && (s.completed % 2 == 1);
  SeekChildren(i, backward ? h.duration - h.elapsed : h.elapsed);
}

void TweenStore::RewindChildren(std::uint32_t seq, bool incremental) {
  SequenceData& d = sequences_[static_cast<std::uint32_t>(slots_[seq].sequence)];
  for (Item& it : d.items) {
    it.done = false;
    it.local = 0;
    if (it.tween >= 0) Rewind(static_cast<std::uint32_t>(it.tween), incremental);
  }
}

void TweenStore::Rewind(std::uint32_t i, bool incremental) {
  Slot& s = slots_[i];
  hot_[i].elapsed = 0;
  s.completed = 0;
  s.delayLeft = s.delay;
  SetFlag(s, kCompleting, false);
  if (s.state == State::Done) s.state = State::Live;
  if (s.kind == Kind::Sequence)
    RewindChildren(i, incremental);
  else if (incremental)
    s.flags |= kRecapture;
}

void TweenStore::Finish(std::uint32_t i, std::uint32_t gen) {
  // At its end already: completing it again from these callbacks adds nothing.
  slots_[i].flags |= kCompleting;
  Fire(i, Hook::StepComplete);
  if (!Alive(i, gen)) return;
  Fire(i, Hook::Complete);
  if (!Alive(i, gen)) return;
  if (slots_[i].parent >= 0)
    slots_[i].state = State::Done;
  else
    Destroy(i);
}

// ---- values ---------------------------------------------------------------

bool TweenStore::Apply(std::uint32_t i) {
  Slot& s = slots_[i];
  Object* target = nullptr;
  if (s.flags & kHasTarget) {
    target = ObjectTable::Find(s.target);
    if (!target) {
      TargetGone(i);
      return false;
    }
  }
  if (!s.channel->user) {
    Write(i, target);
    return true;
  }
  const std::uint32_t gen = hot_[i].generation;
  EnterUserCode();
  Write(i, target);
  LeaveUserCode();
  return Alive(i, gen);
}

void TweenStore::Write(std::uint32_t i, Object* target) {
  const Slot& s = slots_[i];
  const Hot& h = hot_[i];
  // The reciprocal is not exact: the end of a loop is exactly 1.
  float f = h.elapsed >= h.duration ? 1.0f : h.elapsed * h.inverseDuration;
  if (s.loopType == LoopType::Yoyo && (s.completed % 2 == 1)) f = 1 - f;
  float e;
  if (s.ease == Ease::OutQuad)
    e = 1 - (1 - f) * (1 - f);
  else if (s.ease == Ease::Linear)
    e = f;
  else
    e = EaseFunctionOf(s.ease)(f, s.overshoot);
  if (s.shape == Shape::Lerp && s.channel == &kPosition) {
    // The commonest tween of all, without the detour through a buffer.
    const float step = e + static_cast<float>(s.loopType == LoopType::Incremental ? s.completed : 0);
    static_cast<Transform*>(target)->SetPosition(Vec3{h.a[0] + (h.b[0] - h.a[0]) * step,
                                                      h.a[1] + (h.b[1] - h.a[1]) * step,
                                                      h.a[2] + (h.b[2] - h.a[2]) * step});
    return;
  }
  float v[4];
  if (s.shape == Shape::Lerp) {
    const float step = e + static_cast<float>(s.loopType == LoopType::Incremental ? s.completed : 0);
    for (int k = 0; k < 4; ++k) v[k] = h.a[k] + (h.b[k] - h.a[k]) * step;
  } else {
    WriteShaped(s, h, e, v);
  }
  s.channel->write(target, s.access >= 0 ? &access_[static_cast<std::uint32_t>(s.access)] : nullptr, v);
}

void TweenStore::WriteShaped(const Slot& s, const Hot& h, float e, float* v) {
  const int n = s.channel->size;
  switch (s.shape) {
    case Shape::Lerp:
    case Shape::Jump: {
      const float step = e + static_cast<float>(s.loopType == LoopType::Incremental ? s.completed : 0);
      for (int k = 0; k < n; ++k) v[k] = h.a[k] + (h.b[k] - h.a[k]) * step;
      if (s.shape == Shape::Jump && n > 1) v[1] += s.param * JumpArc(e, s.count);
      break;
    }
    case Shape::Punch: {
      const float p = PunchCurve(e, s.count, s.param);
      for (int k = 0; k < n; ++k) v[k] = h.a[k] + h.b[k] * p;
      break;
    }
    case Shape::Shake: {
      const bool fade = (s.flags & kFadeOut) != 0;
      for (int k = 0; k < n; ++k)
        v[k] = h.a[k] + (h.b[k] == 0 ? 0 : h.b[k] * ShakeCurve(e, s.count, s.seed, k, s.param, fade));
      break;
    }
  }
}

void TweenStore::Capture(std::uint32_t i, Object* target) {
  Slot& s = slots_[i];
  Hot& h = hot_[i];
  float current[4] = {0, 0, 0, 0};
  Access* access = s.access >= 0 ? &access_[static_cast<std::uint32_t>(s.access)] : nullptr;
  if (s.channel->user) EnterUserCode();
  s.channel->read(target, access, current);
  if (s.channel->user) LeaveUserCode();
  const bool relative = (s.flags & kRelative) != 0;
  for (int k = 0; k < s.channel->size; ++k) {
    if (s.shape == Shape::Punch || s.shape == Shape::Shake) {
      h.a[k] = current[k];
    } else {
      h.a[k] = current[k];
      if (relative) h.b[k] += current[k];
    }
  }
  s.flags |= kCaptured;
}

// An incremental sequence loops on from where its last loop left the values:
// the same change, from the value found now.
void TweenStore::Recapture(std::uint32_t i, Object* target) {
  Slot& s = slots_[i];
  Hot& h = hot_[i];
  SetFlag(s, kRecapture, false);
  float current[4] = {0, 0, 0, 0};
  Access* access = s.access >= 0 ? &access_[static_cast<std::uint32_t>(s.access)] : nullptr;
  if (s.channel->user) EnterUserCode();
  s.channel->read(target, access, current);
  if (s.channel->user) LeaveUserCode();
  const bool base = s.shape == Shape::Punch || s.shape == Shape::Shake;
  for (int k = 0; k < s.channel->size; ++k) {
    if (!base) h.b[k] = current[k] + (h.b[k] - h.a[k]);
    h.a[k] = current[k];
  }
}

void TweenStore::TargetGone(std::uint32_t i) {
  Slot& s = slots_[i];
  if (s.parent >= 0) {
    // Its sequence plays on; this part of it is over. OnKill runs with the
    // sequence's end.
    s.flags |= kTargetGone;
    s.state = State::Done;
    return;
  }
  Destroy(i);
}

// Own seconds until the end of the last loop (endless: of the current one).
float TweenStore::Remaining(std::uint32_t i) const {
  const Slot& s = slots_[i];
  const Hot& h = hot_[i];
  const std::int32_t loops = s.loops < 0 ? s.completed + 1 : std::max(1, s.loops);
  return std::max(0.0f, s.delayLeft + static_cast<float>(loops - s.completed) * h.duration - h.elapsed);
}

}  // namespace engine::tween_detail
