/*
 * Creates, configures, controls and releases tweens, which live in pooled slots addressed by index
 * and generation. Create fills a slot, enters it in active_ and, if it has a target, in that
 * target's list; Add hands a tween over to a sequence. Killing goes through Destroy, which fires
 * the kill hook, and then Free, which raises the generation so old handles stop matching.
 * Callbacks can call back into the store, so pool entries released while depth_ is above zero wait
 * in pending_ until the outermost call returns. Reset empties everything once the bound runtime is
 * gone.
 */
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

// The runtime has no notice of its own end, but its events die with it: a
// handler holding this watch tells the store when that happens.
struct RuntimeWatch {
  TweenStore* store;
  // Names the binding this watch belongs to, so that one from an earlier binding is ignored when
  // it reports late.
  std::uint32_t epoch;
  bool armed = true;
  RuntimeWatch(TweenStore* s, std::uint32_t e) : store(s), epoch(e) {}
  // Copies start disarmed and moves pass the armed state on, so at most one instance descending
  // from a watch reports. Temporaries made while the handler is stored can die without resetting
  // the store.
  RuntimeWatch(const RuntimeWatch& o) : store(o.store), epoch(o.epoch), armed(false) {}
  RuntimeWatch(RuntimeWatch&& o) noexcept : store(o.store), epoch(o.epoch), armed(o.armed) { o.armed = false; }
  RuntimeWatch& operator=(const RuntimeWatch&) = delete;
  ~RuntimeWatch() {
    if (armed) store->OnRuntimeGone(epoch);
  }
};

TweenStore& TweenStore::Get() {
  // Never destroyed: a runtime that outlives static destruction still finds it.
  static TweenStore* store = new TweenStore;
  return *store;
}

// Returns null when no runtime exists, so callers must check before making a tween.
TweenStore* TweenStore::ForNewTween() {
  if (!Runtime::HasCurrent()) {
    Log::Warning("Tween: no engine runtime; the tween is not started");
    return nullptr;
  }
  TweenStore& store = Get();
  store.Bind();
  return &store;
}

void TweenStore::Bind() {
  Runtime* rt = &Runtime::Current();
  if (bound_ && runtime_ == rt) return;
  // A runtime at another address: the watch should have reset us already.
  if (bound_) Reset();
  runtime_ = rt;
  bound_ = true;
  // Raised before the watch is built, so the watch carries the new number and those of former
  // runtimes no longer match.
  const std::uint32_t epoch = ++epoch_;
  rt->AddHook(FramePhase::Update, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  rt->sceneLoaded.Add(this, [watch = RuntimeWatch(this, epoch)](Scene*) {});
}

void TweenStore::OnRuntimeGone(std::uint32_t epoch) {
  if (!bound_ || epoch != epoch_) return;
  // Cleared so that the next new tween binds again, even if the next runtime sits at the same
  // address.
  bound_ = false;
  runtime_ = nullptr;
  Reset();
}

// Drops all tweens without firing their kill hooks. It refuses to run inside a callback, whose own
// function it would otherwise release.
void TweenStore::Reset() {
  if (depth_ > 0) {
    Log::Error("Tween: Reset is not allowed inside a tween callback");
    return;
  }
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.state == State::Free) continue;
    // Makes the Unlink inside Free return at once; the target lists are wiped as a whole below.
    SetFlag(s, kLinked, false);
    Free(i);
  }
  for (const Pending& p : pending_) ReleaseNow(p.pool, p.index);
  pending_.clear();
  active_.clear();
  stale_ = 0;
  std::fill(byTarget_.begin(), byTarget_.end(), TargetList{});
  count_ = 0;
}

// ---- making ---------------------------------------------------------------

std::uint32_t TweenStore::Create(Kind kind, const Object* target, const Channel* channel, float duration) {
  // Written as a negation so that NaN is caught along with negative values.
  if (!(duration >= 0)) {
    Log::Warning("Tween: duration {} is not valid; using 0", duration);
    duration = 0;
  }
  // Between frames nobody walks the list, so dead entries can go now.
  if (!updating_ && depth_ == 0 && stale_ > 0 && stale_ * 2 >= active_.size()) Compact();
  const std::uint32_t i = slots_.Acquire();
  Slot& s = slots_[i];
  Hot& h = hot_.Ensure(i);
  // Carried over the wipe below: starting again from a default would let an old handle match the
  // new tween.
  const std::uint32_t gen = h.generation;
  s = Slot{};
  h = Hot{};
  h.generation = gen;
  s.state = State::Live;
  s.kind = kind;
  s.channel = channel;
  h.duration = duration;
  // A zero length gets 0 instead of a division by zero; Write treats elapsed >= duration as the
  // end and does not use the reciprocal then.
  h.inverseDuration = duration > 0 ? 1 / duration : 0;
  // The serial records creation order, by which KillTarget and KillAll spare tweens made after
  // they began.
  links_.Ensure(i) = Links{++serial_, -1, -1};
  s.createdFrame = static_cast<std::uint32_t>(Time::frameCount());
  if (kind == Kind::Sequence) {
    s.sequence = static_cast<std::int32_t>(sequences_.Acquire());
    s.flags |= kIsSequence;
  }
  if (channel && channel->user) s.flags |= kUserCode;
  if (target) {
    s.target = target->id();
    s.flags |= kHasTarget;
    Link(i);
  }
  // The entry points into hot_, so that pool must not move its elements when it grows. The
  // generation shows whether the entry still means this tween.
  active_.push_back({&h, i, gen});
  ++count_;
  return i;
}

Tween TweenStore::MakeTweener(const Object* target, const Channel& channel, Shape shape, const float* value,
                              float duration) {
  const std::uint32_t i = Create(Kind::Tweener, target, &channel, duration);
  slots_[i].shape = shape;
  Hot& h = hot_[i];
  // The value goes into b, the end or the strength; a is filled later by Capture or From. The
  // caller must supply channel.size floats.
  std::copy(value, value + channel.size, h.b);
  return Tween(i, h.generation);
}

Tween TweenStore::MakeAccessTweener(const Object* owner, const Channel& channel, Shape shape, const float* value,
                                    float duration, Access&& access) {
  Tween t = MakeTweener(owner, channel, shape, value, duration);
  Slot& s = slots_[t.index_];
  s.access = static_cast<std::int32_t>(access_.Acquire());
  // Filling the access after the tween is made works because creation does not read the channel.
  access_[static_cast<std::uint32_t>(s.access)] = std::move(access);
  return t;
}

engine::Sequence TweenStore::MakeSequence() {
  const std::uint32_t i = Create(Kind::Sequence, nullptr, nullptr, 0);
  return engine::Sequence(i, hot_[i].generation);
}

// Done counts as alive, because a finished step of a sequence can be rewound for the next loop.
// Dying does not, so handles already fail while OnKill runs.
bool TweenStore::Alive(std::uint32_t i, std::uint32_t gen) const {
  if (i >= slots_.size()) return false;
  const State state = slots_[i].state;
  return hot_[i].generation == gen && (state == State::Live || state == State::Done);
}

Slot* TweenStore::Find(const TweenHandle& h) {
  return Alive(h.index_, h.generation_) ? &slots_[h.index_] : nullptr;
}

Slot* TweenStore::FindFree(const TweenHandle& h, const char* what) {
  Slot* s = Find(h);
  if (s && s->parent >= 0) {
    Log::Warning("Tween: {} of a tween inside a sequence is ignored; control the sequence", what);
    return nullptr;
  }
  return s;
}

Slot* TweenStore::FindUnstarted(const TweenHandle& h, const char* what) {
  Slot* s = Find(h);
  if (!s) return nullptr;
  // kTouched is set on the first advance, before the delay is spent, so these settings are already
  // locked during the delay.
  if (s->flags & kTouched) {
    Log::Warning("Tween: {} of a tween that is already playing is ignored", what);
    return nullptr;
  }
  return s;
}

void TweenStore::SetCallback(const TweenHandle& h, Hook hook, TweenCallback fn) {
  Slot* s = Find(h);
  if (!s) return;
  // The plain path fires no callbacks, so the tween has to leave it even if it is playing.
  hot_[h.index_].path = Path::General;
  if (s->callbacks < 0) {
    if (!fn) return;
    s->callbacks = static_cast<std::int32_t>(callbacks_.Acquire());
  }
  Callbacks* set = &callbacks_[static_cast<std::uint32_t>(s->callbacks)];
  const int k = static_cast<int>(hook);
  if (Running(&set->fns[k])) {
    // Replacing a callback from inside itself: it keeps running from the old
    // set, which is released once it returns.
    const std::uint32_t fresh = callbacks_.Acquire();
    Callbacks& next = callbacks_[fresh];
    // Functions that are running stay behind in the old set, since moving one would empty it
    // during its own call.
    for (int j = 0; j < static_cast<int>(Hook::Count); ++j)
      if (j != k && !Running(&set->fns[j])) next.fns[j] = std::move(set->fns[j]);
    Release(PoolKind::Callbacks, s->callbacks);
    s->callbacks = static_cast<std::int32_t>(fresh);
    set = &next;
  }
  set->fns[k] = std::move(fn);
}

void TweenStore::From(const TweenHandle& h, bool relative) {
  Slot* s = FindUnstarted(h, "From");
  if (!s || s->kind != Kind::Tweener) return;
  if (s->shape == Shape::Punch || s->shape == Shape::Shake) return;
  Object* target = nullptr;
  if (s->flags & kHasTarget) {
    target = ObjectTable::Find(s->target);
    if (!target) return;  // the next step kills it
  }
  float current[4] = {0, 0, 0, 0};
  if (s->channel->user) EnterUserCode();
  s->channel->read(target, s->access >= 0 ? &access_[static_cast<std::uint32_t>(s->access)] : nullptr, current);
  if (s->channel->user) LeaveUserCode();
  // The getter is user code and may have killed this tween.
  if (!Alive(h.index_, h.generation_)) return;
  Hot& v = hot_[h.index_];
  for (int k = 0; k < s->channel->size; ++k) {
    // With a current value of 10 and a given 3, the tween runs from 3 to 10, or from 13 to 10 when
    // relative.
    v.a[k] = relative ? current[k] + v.b[k] : v.b[k];
    v.b[k] = current[k];
  }
  // kCaptured keeps the first step from calling Capture, which would overwrite these values.
  s->flags |= kFrom | kCaptured;
  SetFlag(*s, kRelative, relative);
  // The target shows the start value at once, not only when the tween starts.
  Apply(h.index_);
}

void TweenStore::SetRelative(const TweenHandle& h, bool relative) {
  Slot* s = FindUnstarted(h, "SetRelative");
  // Asking for the setting already in force must stop here, or the start of a From tween would be
  // shifted twice.
  if (!s || ((s->flags & kRelative) != 0) == relative) return;
  SetFlag(*s, kRelative, relative);
  if ((s->flags & kFrom) && (s->flags & kCaptured)) {
    // A From tween has taken its values already; move its start to match.
    Hot& v = hot_[h.index_];
    // With end 10, a start of 3 becomes 13 when turned relative, and 3 again when turned back.
    for (int k = 0; k < s->channel->size; ++k) v.a[k] = relative ? v.b[k] + v.a[k] : v.a[k] - v.b[k];
    Apply(h.index_);
  }
}

// ---- sequences --------------------------------------------------------------

void TweenStore::Add(const TweenHandle& seq, At where, float time, const TweenHandle& child) {
  Slot* s = FindUnstarted(seq, "adding to a sequence");
  if (!s) return;
  if (s->kind != Kind::Sequence || s->parent >= 0) {
    Log::Warning("Tween: only a free sequence takes steps");
    return;
  }
  Slot* c = Find(child);
  if (!c || c->parent >= 0 || (c->flags & kTouched) || c == s || c->state != State::Live) {
    Log::Warning("Tween: a tween that is already playing, nested or killed cannot join a sequence");
    return;
  }
  const std::uint32_t childIndex = child.index_;
  if (c->loops < 0) {
    Log::Warning("Tween: an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  // It now plays only through the sequence.
  Unlink(childIndex);
  c->parent = static_cast<std::int32_t>(seq.index_);
  // count_ covers only tweens outside sequences, and the child's entry in active_ is now dead
  // weight for Compact to remove. Free skips both adjustments for a tween with a parent.
  --count_;
  ++stale_;

  Item item;
  item.tween = static_cast<std::int32_t>(childIndex);
  // The time scale is folded into the rate; a scale of 0 or less becomes 1, so the division below
  // stays valid.
  item.rate = c->timeScale > 0 ? c->timeScale : 1;
  // Remaining includes the delay and all loops: a 0.5 s delay and two 1 s loops make 2.5 s, which
  // at rate 2 span 1.25 s of the sequence.
  item.span = Remaining(childIndex) / item.rate;
  SequenceData& d = sequences_[static_cast<std::uint32_t>(s->sequence)];
  float& length = hot_[seq.index_].duration;
  auto at = d.items.end();
  switch (where) {
    case At::Append: item.start = length; break;
    // Starts together with whatever was added last, not with the step that begins latest.
    case At::Join: item.start = d.lastStart; break;
    case At::Insert: item.start = std::max(0.0f, time); break;
    case At::Prepend:
      // Everything already there moves back by the new step's span, so the gaps between steps stay
      // the same.
      for (Item& it : d.items) it.start += item.span;
      length += item.span;
      item.start = 0;
      at = d.items.begin();
      break;
  }
  // Items stay sorted by start, and equal starts keep the order in which they were added.
  // DriveChildren depends on this, since it stops at the first step that lies ahead.
  if (where != At::Prepend)
    at = std::upper_bound(d.items.begin(), d.items.end(), item.start,
                          [](float t, const Item& it) { return t < it.start; });
  d.items.insert(at, item);
  d.lastStart = item.start;
  length = std::max(length, item.start + item.span);
}

void TweenStore::AddInterval(const TweenHandle& seq, bool prepend, float seconds) {
  Slot* s = FindUnstarted(seq, "adding to a sequence");
  if (!s || s->kind != Kind::Sequence) return;
  if (!(seconds >= 0)) {
    Log::Warning("Tween: interval {} is not valid; using 0", seconds);
    seconds = 0;
  }
  // An interval leaves no item behind, only changes to lastStart and the length. Adding 1 s to a
  // sequence of 2 s sets lastStart to 2 and the length to 3, so a following Join starts at 2 and
  // an Append at 3.
  SequenceData& d = sequences_[static_cast<std::uint32_t>(s->sequence)];
  float& length = hot_[seq.index_].duration;
  if (prepend) {
    for (Item& it : d.items) it.start += seconds;
    d.lastStart = 0;
  } else {
    d.lastStart = length;
  }
  length += seconds;
}

void TweenStore::AddCallback(const TweenHandle& seq, float time, bool atEnd, TweenCallback fn) {
  Slot* s = FindUnstarted(seq, "adding to a sequence");
  if (!s || s->kind != Kind::Sequence || !fn) return;
  float& length = hot_[seq.index_].duration;
  Item item;
  // Negative times are moved to 0.
  item.start = atEnd ? length : std::max(0.0f, time);
  item.callback = static_cast<std::int32_t>(functions_.Acquire());
  functions_[static_cast<std::uint32_t>(item.callback)] = std::move(fn);
  SequenceData& d = sequences_[static_cast<std::uint32_t>(s->sequence)];
  auto at = std::upper_bound(d.items.begin(), d.items.end(), item.start,
                             [](float t, const Item& it) { return t < it.start; });
  d.items.insert(at, item);
  d.lastStart = item.start;
  // A callback placed past the end lengthens the sequence, so that playback reaches it.
  length = std::max(length, item.start);
}

// ---- control ----------------------------------------------------------------

void TweenStore::Kill(const TweenHandle& h, bool complete) {
  if (!FindFree(h, "Kill")) return;
  if (complete) CompleteNow(h.index_);
  // Completing normally destroys the tween already. It is still alive here when complete is false,
  // or when this is called from its own completion callbacks, where CompleteNow returns at once.
  if (Alive(h.index_, h.generation_)) Destroy(h.index_);
}

void TweenStore::Complete(const TweenHandle& h) {
  if (!FindFree(h, "Complete")) return;
  CompleteNow(h.index_);
}

void TweenStore::CompleteNow(std::uint32_t i) {
  Slot& s = slots_[i];
  if (s.flags & kCompleting) return;
  // Set before stepping, so that a callback asking for completion again does not start a second
  // one.
  s.flags |= kCompleting;
  const std::uint32_t gen = hot_[i].generation;
  // An endless tween ends with the loop it is in.
  if (s.loops < 0) s.loops = s.completed + 1;
  // The excess is cut off at the end of the last loop.
  Step(i, Remaining(i) + hot_[i].duration + 1);
  if (Alive(i, gen) && slots_[i].parent < 0) {
    // Only a tween whose end cannot be reached (a callback undid it) gets here.
    Destroy(i);
  }
}

void TweenStore::KillTarget(ObjectId target, bool complete) {
  if (target.index >= byTarget_.size()) return;
  // Tweens made by callbacks during this call get later serials and are left alone.
  const std::uint32_t limit = serial_;
  std::int32_t cur = byTarget_[target.index].head;
  while (cur >= 0) {
    const auto ci = static_cast<std::uint32_t>(cur);
    Slot& s = slots_[ci];
    const std::int32_t next = links_[ci].next;
    // The list is shared by all objects that have used this index, hence the full id comparison.
    // Requiring Live skips a tween whose kill is still under way and which is still linked;
    // restarting at the head would otherwise meet it again and again. The signed difference keeps
    // the order right when the serial wraps: 2 - 0xFFFFFFFF gives 3, so 2 counts as newer.
    if (s.target == target && s.state == State::Live && static_cast<std::int32_t>(links_[ci].serial - limit) <= 0) {
      Kill(TweenHandle(ci, hot_[ci].generation), complete);
      // Callbacks may have changed the list; start over (killed ones are gone).
      cur = byTarget_[target.index].head;
      continue;
    }
    cur = next;
  }
}

void TweenStore::KillAll(bool complete) {
  const std::uint32_t limit = serial_;
  // Walked by index with the size read anew, because callbacks may append. Create does not compact
  // the list while a callback runs, so positions hold.
  for (std::size_t k = 0; k < active_.size(); ++k) {
    const Entry e = active_[k];
    const Slot& s = slots_[e.index];
    if (e.hot->generation != e.generation || s.state != State::Live || s.parent >= 0) continue;
    if (static_cast<std::int32_t>(links_[e.index].serial - limit) > 0) continue;
    Kill(TweenHandle(e.index, e.generation), complete);
  }
}

float TweenStore::ElapsedPercentage(const TweenHandle& h, bool includeLoops) {
  const Slot* s = Find(h);
  if (!s) return 0;
  const Hot& v = hot_[h.index_];
  // A zero-length tween has no fraction to report, so it goes from 0 to 1 when it starts.
  if (v.duration <= 0) return (s->flags & kStarted) ? 1.0f : 0.0f;
  const float loop = std::clamp(v.elapsed / v.duration, 0.0f, 1.0f);
  if (!includeLoops || s->loops < 0) return loop;
  // Halfway through the second of 4 loops this is (1 + 0.5) / 4 = 0.375.
  return (static_cast<float>(s->completed) + loop) / static_cast<float>(std::max(1, s->loops));
}

// Seconds in the tween's own time, without its delay or time scale.
float TweenStore::Duration(const TweenHandle& h, bool includeLoops) {
  const Slot* s = Find(h);
  if (!s) return 0;
  const float length = hot_[h.index_].duration;
  if (!includeLoops) return length;
  if (s->loops < 0) return std::numeric_limits<float>::infinity();
  return length * static_cast<float>(std::max(1, s->loops));
}

// Kills now: nested steps first, then OnKill, then the slot is free.
void TweenStore::Destroy(std::uint32_t i) {
  Slot& s = slots_[i];
  if (s.state == State::Free || s.state == State::Dying) return;
  // Set before any callback runs, so a kill of the same tween from its own OnKill returns at the
  // check above.
  s.state = State::Dying;
  hot_[i].path = Path::General;
  if (s.kind == Kind::Sequence) {
    SequenceData& d = sequences_[static_cast<std::uint32_t>(s.sequence)];
    for (std::size_t k = 0; k < d.items.size(); ++k)
      if (d.items[k].tween >= 0) Destroy(static_cast<std::uint32_t>(d.items[k].tween));
  }
  Fire(i, Hook::Kill);
  Free(i);
}

// Gives back what the slot owns without calling anything. Nested tweens are not freed here;
// Destroy has dealt with them before.
void TweenStore::Free(std::uint32_t i) {
  Slot& s = slots_[i];
  Unlink(i);
  if (s.callbacks >= 0) Release(PoolKind::Callbacks, s.callbacks);
  if (s.access >= 0) Release(PoolKind::Access, s.access);
  if (s.sequence >= 0) {
    const SequenceData& d = sequences_[static_cast<std::uint32_t>(s.sequence)];
    // The functions must be handed back before the sequence data, whose release clears the list
    // that names them.
    for (const Item& it : d.items)
      if (it.callback >= 0) Release(PoolKind::Function, it.callback);
    Release(PoolKind::Sequence, s.sequence);
  }
  if (s.parent < 0) {
    --count_;
    ++stale_;
  }
  s.callbacks = s.access = s.sequence = -1;
  s.state = State::Free;
  // A new tween in this slot never answers to an old handle.
  Hot& h = hot_[i];
  // Wraps from 0xFFFFFFFF to 1, so a freed slot never takes generation 0.
  h.generation = h.generation + 1 == 0 ? 1 : h.generation + 1;
  h.path = Path::General;
  h.object = nullptr;
  slots_.Release(i);
}

// ---- callbacks ------------------------------------------------------------

void TweenStore::Fire(std::uint32_t i, Hook hook) {
  const std::int32_t set = slots_[i].callbacks;
  if (set < 0) return;
  // Held by reference while it runs, so its set must outlive the call even if the callback kills
  // the tween; Release defers it for that reason.
  TweenCallback& fn = callbacks_[static_cast<std::uint32_t>(set)].fns[static_cast<int>(hook)];
  if (fn) Run(fn);
}

void TweenStore::FireItem(std::int32_t callback) {
  TweenCallback& fn = functions_[static_cast<std::uint32_t>(callback)];
  if (fn) Run(fn);
}

void TweenStore::Run(TweenCallback& fn) {
  if (depth_ < kTrackedDepth) running_[depth_] = &fn;
  EnterUserCode();
  fn();
  LeaveUserCode();
}

void TweenStore::LeaveUserCode() {
  // Only the outermost call gets past this, as outer callbacks may still be using released
  // entries.
  if (--depth_ > 0 || pending_.empty()) return;
  // Nothing of ours runs any more: what was released meanwhile can go.
  for (std::size_t k = 0; k < pending_.size(); ++k) ReleaseNow(pending_[k].pool, pending_[k].index);
  pending_.clear();
}

bool TweenStore::Running(const TweenCallback* fn) const {
  for (int d = 0; d < std::min(depth_, kTrackedDepth); ++d)
    if (running_[d] == fn) return true;
  return false;
}

// A deferred index also stays out of its pool, so a tween made in the same callback cannot be
// given it.
void TweenStore::Release(PoolKind pool, std::int32_t index) {
  if (depth_ > 0)
    pending_.push_back({pool, index});
  else
    ReleaseNow(pool, index);
}

void TweenStore::ReleaseNow(PoolKind pool, std::int32_t index) {
  const auto i = static_cast<std::uint32_t>(index);
  switch (pool) {
    case PoolKind::Callbacks:
      // Emptied now rather than on reuse, so whatever the callbacks captured is let go.
      for (TweenCallback& fn : callbacks_[i].fns) fn = nullptr;
      callbacks_.Release(i);
      break;
    case PoolKind::Function:
      functions_[i] = nullptr;
      functions_.Release(i);
      break;
    case PoolKind::Access:
      access_[i] = Access{};
      access_.Release(i);
      break;
    case PoolKind::Sequence:
      sequences_[i].items.clear();  // keeps its capacity for the next sequence
      sequences_[i].lastStart = 0;
      sequences_.Release(i);
      break;
  }
}

// ---- index by target --------------------------------------------------------

void TweenStore::Link(std::uint32_t i) {
  Slot& s = slots_[i];
  Links& l = links_[i];
  const std::uint32_t t = s.target.index;
  // At least doubles, so rising indices do not resize each time: index 100 with 64 entries grows
  // to 128.
  if (t >= byTarget_.size()) byTarget_.resize(std::max<std::size_t>(t + 1, byTarget_.size() * 2));
  TargetList& list = byTarget_[t];
  // Appending at the tail keeps the list in creation order, the order in which KillTarget walks
  // it.
  l.prev = list.tail;
  l.next = -1;
  if (list.tail >= 0)
    links_[static_cast<std::uint32_t>(list.tail)].next = static_cast<std::int32_t>(i);
  else
    list.head = static_cast<std::int32_t>(i);
  list.tail = static_cast<std::int32_t>(i);
  s.flags |= kLinked;
}

void TweenStore::Unlink(std::uint32_t i) {
  Slot& s = slots_[i];
  // Free calls this for tweens without a target and for nested ones too, which are in no list.
  if (!(s.flags & kLinked)) return;
  Links& l = links_[i];
  TargetList& list = byTarget_[s.target.index];
  if (l.prev >= 0)
    links_[static_cast<std::uint32_t>(l.prev)].next = l.next;
  else
    list.head = l.next;
  if (l.next >= 0)
    links_[static_cast<std::uint32_t>(l.next)].prev = l.prev;
  else
    list.tail = l.prev;
  l.prev = l.next = -1;
  SetFlag(s, kLinked, false);
}

}  // namespace engine::tween_detail
