#pragma once
// Tweens: values that change over time toward an end value, on engine objects
// or through any getter/setter, alone or in sequences.
//
//   engine::Tween::Move(transform, {3, 1, 0}, 1.5f)
//       .SetEase(engine::Ease::InBack).SetDelay(0.2f)
//       .OnComplete([this] { Landed(); });
//
//   engine::Sequence s = engine::Tween::Sequence();
//   s.Append(engine::Tween::Jump(item, cart, 2, 1, 0.8f))
//    .Join(engine::Tween::Scale(item, 0.5f, 0.8f))
//    .AppendCallback([this] { canDrag = true; });
//
// A tween starts playing by itself in the frame after it is made, and is
// killed as soon as it completes. `Tween` and `Sequence` are small value
// handles: copy them freely and keep them across frames; a handle to a
// finished or killed tween does nothing. The target of a tween is checked on
// every step: once it is destroyed the tween is killed quietly (only OnKill
// runs, and it must not use the target).
//
// Options set on a handle take effect before the tween starts (ease, delay,
// loops, relative, from) or at once (time scale, callbacks). Tweens added to
// a sequence are played by it: control the sequence, not them.
//
// Main thread only. Callbacks run inside the frame's tween update and may
// start, complete or kill any tween, this one included, and destroy objects.

#include <cstdint>
#include <functional>

#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class Object;
class Transform;
namespace tween_detail {
class TweenStore;
}

enum class LoopType : std::uint8_t {
  Restart,      // every loop plays from the start again
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended
};

using TweenCallback = std::function<void()>;

// What every handle can do: ask and control.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Stops the tween; with `complete` it first jumps to its end and runs
  // OnComplete. OnKill runs in both cases.
  void Kill(bool complete = false) const;
  // Jumps to the end (of every loop; of the current loop when endless), runs
  // the callbacks on the way, then the tween is killed.
  void Complete() const;
  // Until it completes or is killed.
  bool IsActive() const;
  // 0..1 of the current loop, or of all loops together; delays do not count.
  // Endless tweens report the current loop either way.
  float ElapsedPercentage(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinite when endless); no delay.
  float Duration(bool includeLoops = true) const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class tween_detail::TweenStore;
  friend class Sequence;
  TweenHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a tween
};

// Options shared by single tweens and sequences; each returns the handle so
// calls chain.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  TweenOptions() = default;

  // Waits this long before the first loop (once, not per loop).
  Self SetDelay(float seconds) const;
  // `count` -1 (or any negative) loops forever; 0 and 1 play once. An
  // endless loop of something that lasts no time plays once, with a warning.
  Self SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Multiplies the time this tween receives; may change while it plays.
  Self SetTimeScale(float scale) const;
  // Real time, unaffected by the game's time scale (pause menus).
  Self SetUpdate(bool unscaled) const;

  Self OnStart(TweenCallback fn) const;         // once, when it starts after its delay
  Self OnUpdate(TweenCallback fn) const;        // every step in which its value changes
  Self OnStepComplete(TweenCallback fn) const;  // at the end of every loop
  Self OnComplete(TweenCallback fn) const;      // when the last loop ends
  Self OnKill(TweenCallback fn) const;          // when it goes, whatever the reason

 protected:
  TweenOptions(std::uint32_t index, std::uint32_t generation) : TweenHandle(index, generation) {}

 private:
  Self self() const { return static_cast<const Self&>(*this); }
};

// A timeline of tweens and callbacks, played as one. Steps are added before
// it starts (in the frame it is made); a tween added to it leaves the list of
// free tweens and plays when the sequence reaches it. Sequences nest.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence Append(const TweenHandle& tween) const;
  // At the same time as the last thing added.
  Sequence Join(const TweenHandle& tween) const;
  // At `time` seconds from the sequence's start.
  Sequence Insert(float time, const TweenHandle& tween) const;
  // Before everything, pushing it later.
  Sequence Prepend(const TweenHandle& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(TweenCallback fn) const;
  Sequence InsertCallback(float time, TweenCallback fn) const;

 private:
  friend class Tween;
  friend class tween_detail::TweenStore;
  Sequence(std::uint32_t index, std::uint32_t generation) : TweenOptions(index, generation) {}
};

// A single tween, and the factories of every kind.
class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;
  using TweenHandle::Kill;

  // `overshoot` is how far the Back eases pull past the ends.
  Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
  // The end value is an offset from the value at the start.
  Tween SetRelative(bool relative = true) const;
  // Plays from the given value to the current one; the target takes the
  // given value at once. `relative`: the given value is an offset.
  Tween From(bool relative = false) const;

  // Transforms. Positions are world (`Move`) or local to the parent
  // (`LocalMove`); rotations are Euler angles in degrees, z facing the viewer.
  static Tween Move(Transform* target, Vec3 to, float duration);
  static Tween MoveX(Transform* target, float to, float duration);
  static Tween MoveY(Transform* target, float to, float duration);
  static Tween MoveZ(Transform* target, float to, float duration);
  static Tween LocalMove(Transform* target, Vec3 to, float duration);
  static Tween LocalMoveX(Transform* target, float to, float duration);
  static Tween LocalMoveY(Transform* target, float to, float duration);
  static Tween LocalMoveZ(Transform* target, float to, float duration);
  // Moves to `end` (world) in `jumps` hops of height `power` above the line.
  static Tween Jump(Transform* target, Vec3 end, float power, int jumps, float duration);
  static Tween Scale(Transform* target, Vec3 to, float duration);
  static Tween Scale(Transform* target, float to, float duration);
  static Tween ScaleX(Transform* target, float to, float duration);
  static Tween ScaleY(Transform* target, float to, float duration);
  static Tween Rotate(Transform* target, Vec3 euler, float duration);
  static Tween Rotate(Transform* target, float degrees, float duration);
  static Tween LocalRotate(Transform* target, Vec3 euler, float duration);
  static Tween LocalRotate(Transform* target, float degrees, float duration);

  // Punches swing out by `punch` and back to where they began. `vibrato`:
  // swings per second (0 is one swing out and back); `elasticity` 0..1: how
  // far the swings go past the start on the way back.
  static Tween PunchPosition(Transform* target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform* target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform* target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // Shakes wobble up to `strength` on each axis and end where they began.
  // `vibrato`: shakes per second; `randomness` 0..180 degrees: 0 swings
  // straight back and forth, 180 in any direction; `fadeOut` calms it down
  // toward the end. The draws come from engine::Random (seeded runs repeat).
  // A single strength means x and y for positions, every axis for scales and
  // z for rotations.
  static Tween ShakePosition(Transform* target, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform* target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
  static Tween ShakeScale(Transform* target, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* target, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* target, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // Any value through a getter and a setter. With an `owner`, the tween dies
  // with it and is found by Kill(owner); without, the getter and setter must
  // stay valid until the tween ends. Small captures (a pointer or two) cost no
  // allocation.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                  const Object* owner = nullptr);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration,
                  const Object* owner = nullptr);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
                  const Object* owner = nullptr);
  // Colours of renderers, images and groups; `FadeTo` changes alpha only.
  static Tween ColorTo(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration);
  static Tween FadeTo(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                      float alpha, float duration);
  // Punch and shake of any three-component value (UI anchored positions).
  static Tween Punch(const Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                     float duration, int vibrato = 10, float elasticity = 1);
  static Tween Shake(const Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                     float duration, Vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

  static engine::Sequence Sequence();

  // Every free tween made for `target` (not those inside sequences), found
  // through an index by target. Tweens started by the callbacks of this call
  // survive it.
  static void Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  // Free tweens and sequences now alive.
  static int Count();
  // Forgets every tween without running callbacks. Runs by itself when the
  // engine runtime they belong to is destroyed.
  static void Reset();

 private:
  friend class tween_detail::TweenStore;
  Tween(std::uint32_t index, std::uint32_t generation) : TweenOptions(index, generation) {}
};

}  // namespace engine
