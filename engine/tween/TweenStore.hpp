#pragma once
// The storage and the frame step behind Tween handles. Internal to
// engine/tween: game code uses Tween.hpp; engine code may call Update (tests,
// benchmarks) and Reset.
//
//   tween_detail::TweenStore::Get().Update(dt, unscaledDt);  // what the frame hook does
//
// One store per process, bound to the current engine runtime: it hooks
// itself into the runtime's Update phase when the first tween of that runtime
// is made, and forgets every tween when the runtime is destroyed.
//
// Every pool keeps its elements at fixed addresses and reuses them, so a
// running callback survives tweens made inside it, and steady play allocates
// nothing. Anything released while a callback runs is released once the
// outermost callback has returned.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::tween_detail {

// Grows in chunks; never moves an element.
template <class T, unsigned Shift = 8>
class StablePool {
 public:
  T& operator[](std::uint32_t i) { return chunks_[i >> Shift][i & kMask]; }
  const T& operator[](std::uint32_t i) const { return chunks_[i >> Shift][i & kMask]; }
  std::uint32_t size() const { return size_; }

  std::uint32_t Acquire() {
    if (!free_.empty()) {
      const std::uint32_t i = free_.back();
      free_.pop_back();
      return i;
    }
    if (size_ == (static_cast<std::uint32_t>(chunks_.size()) << Shift))
      chunks_.push_back(std::make_unique<T[]>(std::size_t{1} << Shift));
    return size_++;
  }
  void Release(std::uint32_t i) { free_.push_back(i); }
  // For arrays that run beside another pool, index for index.
  T& Ensure(std::uint32_t i) {
    while (i >= (static_cast<std::uint32_t>(chunks_.size()) << Shift))
      chunks_.push_back(std::make_unique<T[]>(std::size_t{1} << Shift));
    return (*this)[i];
  }

 private:
  static constexpr std::uint32_t kMask = (1u << Shift) - 1;
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::vector<std::uint32_t> free_;
  std::uint32_t size_ = 0;
};

// Getters and setters of tweens made from functions.
struct Access {
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec2()> getVec2;
  std::function<void(Vec2)> setVec2;
  std::function<Vec3()> getVec3;
  std::function<void(Vec3)> setVec3;
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
};

// How a tween reads and writes the value it animates, as up to four floats.
struct Channel {
  std::uint8_t size;
  bool user;  // runs game code (getter/setter), which may kill the tween
  void (*read)(Object* target, Access* access, float* out);
  void (*write)(Object* target, Access* access, const float* in);
};

// Transform channels (world/local position and its axes, scale, rotation)
// and function channels; defined in TweenChannels.cpp.
extern const Channel kPosition, kPositionX, kPositionY, kPositionZ;
extern const Channel kLocalPosition, kLocalPositionX, kLocalPositionY, kLocalPositionZ;
extern const Channel kLocalScale, kLocalScaleX, kLocalScaleY;
extern const Channel kEuler, kLocalEuler;
extern const Channel kFloatFn, kVec2Fn, kVec3Fn, kColorFn, kAlphaFn;

enum class Kind : std::uint8_t { Tweener, Sequence };
// Lerp: from a to b. Jump: a to b with hops. Punch/Shake: around a, by b.
enum class Shape : std::uint8_t { Lerp, Jump, Punch, Shake };
// Done: a nested tween that has played its part in the current loop of its
// sequence. Dying: being killed, its OnKill may be running.
enum class State : std::uint8_t { Free, Live, Done, Dying };

enum Flag : std::uint16_t {
  kStarted = 1 << 0,     // delay over, start values taken, OnStart run
  kTouched = 1 << 1,     // has received time: too late to nest it
  kCaptured = 1 << 2,    // start and end values are set
  kRelative = 1 << 3,
  kFrom = 1 << 4,
  kUnscaled = 1 << 5,
  kFadeOut = 1 << 6,
  kTargetGone = 1 << 7,  // nested, target destroyed: plays no further
  kHasTarget = 1 << 8,   // liveness checked on every step
  kLinked = 1 << 9,      // in the index by target
  kRecapture = 1 << 10,  // nested, in a new incremental loop: starts from the current value
  kCompleting = 1 << 11,  // Complete runs: a callback asking again changes nothing
  kUserCode = 1 << 12,    // its channel runs a getter/setter
  kIsSequence = 1 << 13,
};

// How a live tween steps: most take the plain path, checked with one byte.
enum class Path : std::uint8_t { General, PlainOutQuad, PlainLinear };

// What the frame step of a plain move reads, one cache line per tween, kept
// apart from the rest (Slot, at the same index) so that thousands of moves
// stay in the cache.
struct alignas(64) Hot {
  Object* object = nullptr;   // the target when last found alive (plain moves)
  float a[4] = {0, 0, 0, 0};
  float b[4] = {0, 0, 0, 0};  // the end, or the given value until captured
  float elapsed = 0;          // within the current loop
  float duration = 0;         // of one loop
  float inverseDuration = 0;  // 0 for zero-length tweens
  std::uint32_t generation = 1;
  Path path = Path::General;
};
static_assert(sizeof(Hot) == 64, "the hot part of a tween is one cache line");

// The rest of a tween: what starting, finishing, loops, callbacks and
// sequences need.
struct Slot {
  ObjectId target;
  State state = State::Free;
  Kind kind = Kind::Tweener;
  Shape shape = Shape::Lerp;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  std::uint16_t flags = 0;

  const Channel* channel = nullptr;
  float delayLeft = 0;
  float timeScale = 1;
  float overshoot = kDefaultOvershoot;
  std::int32_t loops = 1;  // -1: endless
  std::int32_t completed = 0;
  std::int32_t callbacks = -1;
  std::uint32_t createdFrame = 0;  // low bits of the frame count
  // Shape parameters: jump power and hops; punch elasticity and half swings;
  // shake randomness, knots and seed.
  float param = 0;
  std::int32_t count = 0;
  std::uint32_t seed = 0;
  float delay = 0;
  std::int32_t access = -1;
  std::int32_t sequence = -1;
  std::int32_t parent = -1;
};

inline void SetFlag(Slot& s, Flag flag, bool on) {
  s.flags = on ? static_cast<std::uint16_t>(s.flags | flag) : static_cast<std::uint16_t>(s.flags & ~flag);
}

inline bool LastLoop(const Slot& s) { return s.loops >= 0 && s.completed >= s.loops - 1; }

struct Links {
  std::uint32_t serial = 0;  // order of creation
  std::int32_t prev = -1, next = -1;
};

enum class Hook : std::uint8_t { Start, Update, StepComplete, Complete, Kill, Count };

struct Callbacks {
  TweenCallback fns[static_cast<int>(Hook::Count)];
};

// One step of a sequence: a tween or a callback at a time.
struct Item {
  float start = 0;
  float span = 0;   // in sequence seconds
  float local = 0;  // sequence seconds played into it in the current loop
  float rate = 1;   // the nested tween's own seconds per sequence second
  std::int32_t tween = -1;
  std::int32_t callback = -1;
  bool done = false;
};

struct SequenceData {
  std::vector<Item> items;  // by start, then order added
  float lastStart = 0;
};

enum class At : std::uint8_t { Append, Join, Insert, Prepend };

class TweenStore {
 public:
  // The store, without binding it to a runtime.
  static TweenStore& Get();
  // The store bound to the current runtime, or null (logged) without one.
  static TweenStore* ForNewTween();

  // One frame: `dt` of game time, `unscaledDt` of real time.
  void Update(float dt, float unscaledDt);
  void Reset();
  int Count() const { return count_; }

  // Making tweens.
  Tween MakeTweener(const Object* target, const Channel& channel, Shape shape, const float* value, float duration);
  Tween MakeAccessTweener(const Object* owner, const Channel& channel, Shape shape, const float* value,
                          float duration, Access&& access);
  engine::Sequence MakeSequence();
  Slot* Find(const TweenHandle& h);
  Slot* FindFree(const TweenHandle& h, const char* what);  // live, not nested, logged otherwise
  Slot* FindUnstarted(const TweenHandle& h, const char* what);
  void SetCallback(const TweenHandle& h, Hook hook, TweenCallback fn);
  void From(const TweenHandle& h, bool relative);
  void SetRelative(const TweenHandle& h, bool relative);
  void ChoosePath(std::uint32_t i);

  // Sequences.
  void Add(const TweenHandle& seq, At where, float time, const TweenHandle& child);
  void AddInterval(const TweenHandle& seq, bool prepend, float seconds);
  void AddCallback(const TweenHandle& seq, float time, bool atEnd, TweenCallback fn);

  // Control.
  void Kill(const TweenHandle& h, bool complete);
  void Complete(const TweenHandle& h);
  void KillTarget(ObjectId target, bool complete);
  void KillAll(bool complete);
  float ElapsedPercentage(const TweenHandle& h, bool includeLoops);
  float Duration(const TweenHandle& h, bool includeLoops);

 private:
  TweenStore() = default;
  void Bind();
  void OnRuntimeGone(std::uint32_t epoch);
  friend struct RuntimeWatch;

  std::uint32_t Create(Kind kind, const Object* target, const Channel* channel, float duration);
  bool Alive(std::uint32_t i, std::uint32_t gen) const;
  void Compact();
  bool StepPlain(std::uint32_t i, float dt);

  void Step(std::uint32_t i, float dt);
  void AdvanceTweener(std::uint32_t i, float dt);
  void AdvanceSequence(std::uint32_t i, float dt);
  bool DriveChildren(std::uint32_t seq, std::uint32_t gen, float to);
  void SeekChildren(std::uint32_t seq, float to);
  void Seek(std::uint32_t i, float position);
  void RewindChildren(std::uint32_t seq, bool incremental);
  void Rewind(std::uint32_t i, bool incremental);
  void Finish(std::uint32_t i, std::uint32_t gen);
  bool Apply(std::uint32_t i);
  void Write(std::uint32_t i, Object* target);
  void WriteShaped(const Slot& s, const Hot& h, float e, float* v);
  void Capture(std::uint32_t i, Object* target);
  void Recapture(std::uint32_t i, Object* target);
  void TargetGone(std::uint32_t i);
  float Remaining(std::uint32_t i) const;
  void CompleteNow(std::uint32_t i);
  void Destroy(std::uint32_t i);
  void Free(std::uint32_t i);

  void Fire(std::uint32_t i, Hook hook);
  void FireItem(std::int32_t callback);
  void Run(TweenCallback& fn);
  void EnterUserCode() { ++depth_; }
  void LeaveUserCode();
  bool Running(const TweenCallback* fn) const;

  enum class PoolKind : std::uint8_t { Callbacks, Function, Access, Sequence };
  void Release(PoolKind pool, std::int32_t index);
  void ReleaseNow(PoolKind pool, std::int32_t index);

  void Link(std::uint32_t i);
  void Unlink(std::uint32_t i);

  StablePool<Hot, 10> hot_;
  StablePool<Slot, 10> slots_;  // beside hot_, index for index
  StablePool<Links, 10> links_;  // beside slots_
  StablePool<Callbacks> callbacks_;
  StablePool<TweenCallback> functions_;  // sequence callbacks
  StablePool<Access> access_;
  StablePool<SequenceData, 6> sequences_;

  struct Entry {
    Hot* hot;
    std::uint32_t index, generation;
  };
  std::vector<Entry> active_;  // free tweens in order of creation
  // The count of object releases when the targets of all plain moves were
  // last known alive: until another object goes, they need no lookup.
  std::uint64_t targetsChecked_ = 0;
  std::size_t stale_ = 0;      // entries of active_ that no longer play
  struct TargetList {
    std::int32_t head = -1, tail = -1;
  };
  std::vector<TargetList> byTarget_;  // by object table index

  struct Pending {
    PoolKind pool;
    std::int32_t index;
  };
  std::vector<Pending> pending_;
  static constexpr int kTrackedDepth = 32;
  const TweenCallback* running_[kTrackedDepth] = {};
  int depth_ = 0;
  bool updating_ = false;

  int count_ = 0;
  std::uint32_t serial_ = 0;
  const void* runtime_ = nullptr;
  std::uint32_t epoch_ = 0;
  bool bound_ = false;
};

}  // namespace engine::tween_detail
