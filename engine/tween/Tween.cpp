/*
 * Implements the public tween handles and factories as thin calls into one TweenStore, which owns
 * the state of every tween; a handle carries only an index and a generation. A factory first
 * checks its target or functions, then gets the store and asks it for a tween on a channel with a
 * shape. Punches, shakes and jumps then write their extra numbers into the new slot. Option
 * setters look the slot up again and return the handle whether or not anything was changed, so a
 * chain begun on a failed factory still runs through.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/tween/TweenShapes.hpp"
#include "engine/tween/TweenStore.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace engine {

using tween_detail::Access;
using tween_detail::Channel;
using tween_detail::Hook;
using tween_detail::Shape;
using tween_detail::Slot;
using tween_detail::TweenStore;

namespace tween_detail {
namespace {

// Gives the store for a tween that must have a target. The result is null both for a null target
// and when ForNewTween gives none, so callers have one test to make before using it.
TweenStore* StoreFor(const Object* target) {
  if (!target) {
    Log::Warning("Tween: the target is null; the tween is not started");
    return nullptr;
  }
  return TweenStore::ForNewTween();
}

Tween Make(Transform* target, const Channel& channel, Shape shape, Vec3 value, float duration) {
  TweenStore* store = StoreFor(target);
  if (!store) return {};
  // The store takes end values as four floats whatever the channel; the fourth is used by colours
  // and stays 0 here.
  const float v[4] = {value.x, value.y, value.z, 0};
  return store->MakeTweener(target, channel, shape, v, duration);
}

// For channels that drive a single number: the value travels in the first component. MoveX to 5
// hands the store {5, 0, 0, 0}.
Tween Make1(Transform* target, const Channel& channel, float value, float duration) {
  return Make(target, channel, Shape::Lerp, Vec3{value, 0, 0}, duration);
}

// Shared by the transform punches, which pass an empty Access, and by Tween::Punch, which passes a
// getter and setter. The store must not be null.
Tween MakePunch(TweenStore* store, const Object* target, const Channel& channel, Vec3 punch, float duration,
                int vibrato, float elasticity, Access&& access) {
  const float v[4] = {punch.x, punch.y, punch.z, 0};
  // A filled getVec3 is what tells the two kinds apart. It is tested before the move, which
  // happens only in the branch that needs the functions.
  Tween t = access.getVec3 ? store->MakeAccessTweener(target, channel, Shape::Punch, v, duration, std::move(access))
                           : store->MakeTweener(target, channel, Shape::Punch, v, duration);
  // The slot is looked up by handle because creation may have failed; then nothing is set and the
  // empty handle is returned as it is.
  if (Slot* s = store->Find(t)) {
    s->param = elasticity;
    // Uses the length of one loop as the store reports it, not the argument, so the number of
    // swings fits the time that is really played.
    s->count = PunchHalfSwings(vibrato, store->Duration(t, false));
  }
  return t;
}

// Works like MakePunch, including the choice by getVec3, but also needs a seed and the fade flag
// in the slot.
Tween MakeShake(TweenStore* store, const Object* target, const Channel& channel, float duration, Vec3 strength,
                int vibrato, float randomness, bool fadeOut, Access&& access) {
  const float v[4] = {strength.x, strength.y, strength.z, 0};
  Tween t = access.getVec3 ? store->MakeAccessTweener(target, channel, Shape::Shake, v, duration, std::move(access))
                           : store->MakeTweener(target, channel, Shape::Shake, v, duration);
  if (Slot* s = store->Find(t)) {
    // param and count are shared fields whose meaning depends on the shape: randomness and knots
    // here, elasticity and half swings for a punch, height and hops for a jump.
    s->param = randomness;
    s->count = ShakeKnots(vibrato, store->Duration(t, false));
    // Draws one number from the shared generator per shake, and none when creation failed. Adding,
    // removing or reordering shakes therefore changes what later draws return in a seeded run.
    s->seed = Random::NextU32();
    if (fadeOut) s->flags |= kFadeOut;
  }
  return t;
}

// The counterpart of StoreFor for tweens driven by functions. Callers pass `getter && setter`, so
// one empty function is enough to refuse the tween; the owner is not examined and may be null.
TweenStore* StoreForFunctions(bool complete) {
  if (!complete) {
    Log::Warning("Tween: a getter or setter is empty; the tween is not started");
    return nullptr;
  }
  return TweenStore::ForNewTween();
}

}  // namespace
}  // namespace tween_detail

using tween_detail::Make;
using tween_detail::Make1;

// ---- handles --------------------------------------------------------------

void TweenHandle::Kill(bool complete) const { TweenStore::Get().Kill(*this, complete); }
void TweenHandle::Complete() const { TweenStore::Get().Complete(*this); }
// Finding a slot is the whole test: a default handle has generation 0, which never names a tween,
// so it reports false.
bool TweenHandle::IsActive() const { return TweenStore::Get().Find(*this) != nullptr; }
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  return TweenStore::Get().ElapsedPercentage(*this, includeLoops);
}
float TweenHandle::Duration(bool includeLoops) const { return TweenStore::Get().Duration(*this, includeLoops); }

template <class Self>
Self TweenOptions<Self>::SetDelay(float seconds) const {
  TweenStore& store = TweenStore::Get();
  // The tween must be free, meaning not inside a sequence, and not yet started. The second lookup
  // runs only if the first succeeds.
  if (store.FindFree(*this, "SetDelay") && store.FindUnstarted(*this, "SetDelay")) {
    Slot* s = store.Find(*this);
    // Both fields are set together because nothing of the delay has elapsed before the start; a
    // negative delay becomes 0.
    s->delay = s->delayLeft = std::max(0.0f, seconds);
  }
  return self();
}

template <class Self>
Self TweenOptions<Self>::SetLoops(int count, LoopType type) const {
  TweenStore& store = TweenStore::Get();
  if (store.FindFree(*this, "SetLoops") && store.FindUnstarted(*this, "SetLoops")) {
    Slot* s = store.Find(*this);
    // Every negative count is stored as -1, the one mark for endless; 0 becomes 1 and larger
    // counts stay. So -5 gives -1, 0 gives 1 and 3 gives 3.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
  }
  return self();
}

template <class Self>
Self TweenOptions<Self>::SetTimeScale(float scale) const {
  TweenStore& store = TweenStore::Get();
  // Only a free tween is required here, so the scale may also change during play. Negative scales
  // become 0, so time never runs backwards.
  if (Slot* s = store.FindFree(*this, "SetTimeScale")) {
    s->timeScale = std::max(0.0f, scale);
    // The store's choice of path for a running tween has to be made again once its time scale
    // differs. A tween that has not started needs no such call here.
    if (s->flags & tween_detail::kStarted) store.ChoosePath(this->index_);
  }
  return self();
}

template <class Self>
Self TweenOptions<Self>::SetUpdate(bool unscaled) const {
  TweenStore& store = TweenStore::Get();
  if (Slot* s = store.FindFree(*this, "SetUpdate")) {
    // The bitwise operators promote to int, hence the casts back to the 16 bits of the flags.
    s->flags = unscaled ? static_cast<std::uint16_t>(s->flags | tween_detail::kUnscaled)
                        : static_cast<std::uint16_t>(s->flags & ~tween_detail::kUnscaled);
    if (s->flags & tween_detail::kStarted) store.ChoosePath(this->index_);
  }
  return self();
}

// The callbacks are moved into the store; clang-tidy 14 misses the moves in
// these class-template members.
// NOLINTBEGIN(performance-unnecessary-value-param)
template <class Self>
Self TweenOptions<Self>::OnStart(TweenCallback fn) const {
  // The five callback setters differ only in the Hook they name. They do no lookup of their own:
  // whether the handle still names a tween is left to SetCallback.
  TweenStore::Get().SetCallback(*this, Hook::Start, std::move(fn));
  return self();
}
template <class Self>
Self TweenOptions<Self>::OnUpdate(TweenCallback fn) const {
  TweenStore::Get().SetCallback(*this, Hook::Update, std::move(fn));
  return self();
}
template <class Self>
Self TweenOptions<Self>::OnStepComplete(TweenCallback fn) const {
  TweenStore::Get().SetCallback(*this, Hook::StepComplete, std::move(fn));
  return self();
}
template <class Self>
Self TweenOptions<Self>::OnComplete(TweenCallback fn) const {
  TweenStore::Get().SetCallback(*this, Hook::Complete, std::move(fn));
  return self();
}
template <class Self>
Self TweenOptions<Self>::OnKill(TweenCallback fn) const {
  TweenStore::Get().SetCallback(*this, Hook::Kill, std::move(fn));
  return self();
}
// NOLINTEND(performance-unnecessary-value-param)

template class TweenOptions<Tween>;
// The option members are defined in this source file, so other files can link only to the
// instantiations listed here. A new handle type built on TweenOptions needs its own line.
template class TweenOptions<Sequence>;

Tween Tween::SetEase(Ease ease, float overshoot) const {
  // Unlike SetDelay and SetLoops, this does not ask for a free tween, only for one that has not
  // started.
  if (Slot* s = TweenStore::Get().FindUnstarted(*this, "SetEase")) {
    // Ease::Count or a larger value, possible through a cast, is replaced by the default, so the
    // stored ease is always a real curve.
    s->ease = static_cast<std::size_t>(ease) < static_cast<std::size_t>(Ease::Count) ? ease : kDefaultEase;
    s->overshoot = overshoot;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  TweenStore::Get().SetRelative(*this, relative);
  return *this;
}

Tween Tween::From(bool relative) const {
  TweenStore::Get().From(*this, relative);
  return *this;
}

// ---- sequences ------------------------------------------------------------

using tween_detail::At;

// All four ways of adding a tween go through Add. The time argument matters for Insert; the others
// pass 0 and let the At value pick the place.
Sequence Sequence::Append(const TweenHandle& tween) const {
  TweenStore::Get().Add(*this, At::Append, 0, tween);
  return *this;
}
Sequence Sequence::Join(const TweenHandle& tween) const {
  TweenStore::Get().Add(*this, At::Join, 0, tween);
  return *this;
}
Sequence Sequence::Insert(float time, const TweenHandle& tween) const {
  TweenStore::Get().Add(*this, At::Insert, time, tween);
  return *this;
}
Sequence Sequence::Prepend(const TweenHandle& tween) const {
  TweenStore::Get().Add(*this, At::Prepend, 0, tween);
  return *this;
}
// The flag passed to AddInterval selects the front: false adds the pause at the end, true puts it
// before everything.
Sequence Sequence::AppendInterval(float seconds) const {
  TweenStore::Get().AddInterval(*this, false, seconds);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  TweenStore::Get().AddInterval(*this, true, seconds);
  return *this;
}
// Here the flag means append, so the 0 is only a filler; InsertCallback passes false and a real
// time.
Sequence Sequence::AppendCallback(TweenCallback fn) const {
  TweenStore::Get().AddCallback(*this, 0, true, std::move(fn));
  return *this;
}
Sequence Sequence::InsertCallback(float time, TweenCallback fn) const {
  TweenStore::Get().AddCallback(*this, time, false, std::move(fn));
  return *this;
}

Sequence Tween::Sequence() {
  TweenStore* store = TweenStore::ForNewTween();
  // Inside Tween the plain name Sequence means this function, so the class has to be written
  // engine::Sequence. Without a store the result is an empty handle.
  return store ? store->MakeSequence() : engine::Sequence();
}

// ---- transforms -------------------------------------------------------------

Tween Tween::Move(Transform* t, Vec3 to, float d) { return Make(t, tween_detail::kPosition, Shape::Lerp, to, d); }
Tween Tween::MoveX(Transform* t, float to, float d) { return Make1(t, tween_detail::kPositionX, to, d); }
Tween Tween::MoveY(Transform* t, float to, float d) { return Make1(t, tween_detail::kPositionY, to, d); }
Tween Tween::MoveZ(Transform* t, float to, float d) { return Make1(t, tween_detail::kPositionZ, to, d); }
Tween Tween::LocalMove(Transform* t, Vec3 to, float d) {
  return Make(t, tween_detail::kLocalPosition, Shape::Lerp, to, d);
}
Tween Tween::LocalMoveX(Transform* t, float to, float d) { return Make1(t, tween_detail::kLocalPositionX, to, d); }
Tween Tween::LocalMoveY(Transform* t, float to, float d) { return Make1(t, tween_detail::kLocalPositionY, to, d); }
Tween Tween::LocalMoveZ(Transform* t, float to, float d) { return Make1(t, tween_detail::kLocalPositionZ, to, d); }

Tween Tween::Jump(Transform* t, Vec3 end, float power, int jumps, float d) {
  Tween tw = Make(t, tween_detail::kPosition, Shape::Jump, end, d);
  // If Make refused the tween, tw is an empty handle, Find gives null and the jump settings are
  // skipped.
  if (Slot* s = TweenStore::Get().Find(tw)) {
    s->param = power;
    // A jump has at least one hop; zero and negative counts are raised to 1.
    s->count = std::max(1, jumps);
  }
  return tw;
}

Tween Tween::Scale(Transform* t, Vec3 to, float d) { return Make(t, tween_detail::kLocalScale, Shape::Lerp, to, d); }
// Sets all three axes, z included: 0.5 becomes {0.5, 0.5, 0.5}.
Tween Tween::Scale(Transform* t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }
Tween Tween::ScaleX(Transform* t, float to, float d) { return Make1(t, tween_detail::kLocalScaleX, to, d); }
Tween Tween::ScaleY(Transform* t, float to, float d) { return Make1(t, tween_detail::kLocalScaleY, to, d); }

Tween Tween::Rotate(Transform* t, Vec3 euler, float d) { return Make(t, tween_detail::kEuler, Shape::Lerp, euler, d); }
// Turns z only, by aiming x and y at the angles they have now: from (10, 20, 0), 90 degrees gives
// the end (10, 20, 90). They are read at this call, not when the tween starts, so changes to x or
// y during a delay are not taken into account. A null transform cannot be read; it is passed on so
// that Make logs the warning and returns an empty handle.
Tween Tween::Rotate(Transform* t, float degrees, float d) {
  return t ? Rotate(t, Vec3{t->eulerAngles().x, t->eulerAngles().y, degrees}, d) : Rotate(t, Vec3{}, d);
}
Tween Tween::LocalRotate(Transform* t, Vec3 euler, float d) {
  return Make(t, tween_detail::kLocalEuler, Shape::Lerp, euler, d);
}
// Same approach as the single-angle Rotate, with the local angles as the source of x and y.
Tween Tween::LocalRotate(Transform* t, float degrees, float d) {
  return t ? LocalRotate(t, Vec3{t->localEulerAngles().x, t->localEulerAngles().y, degrees}, d)
           : LocalRotate(t, Vec3{}, d);
}

// Punches the local position, so the swing is measured in the parent's space. The store is checked
// first because MakePunch uses it at once, and the empty Access sends it to the transform channel.
Tween Tween::PunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakePunch(store, t, tween_detail::kLocalPosition, punch, d, vibrato, elasticity, {})
               : Tween();
}
Tween Tween::PunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakePunch(store, t, tween_detail::kLocalScale, punch, d, vibrato, elasticity, {})
               : Tween();
}
Tween Tween::PunchRotation(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakePunch(store, t, tween_detail::kLocalEuler, punch, d, vibrato, elasticity, {})
               : Tween();
}

// Follows the punch factories: check the target, then let MakeShake fill the slot. Duration comes
// before strength here, the reverse of a punch.
Tween Tween::ShakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakeShake(store, t, tween_detail::kLocalPosition, d, strength, vibrato, randomness,
                                         fadeOut, {})
               : Tween();
}
Tween Tween::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  // z gets strength 0, so a strength of 2 becomes {2, 2, 0} and depth is left out of the wobble.
  return ShakePosition(t, d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakeShake(store, t, tween_detail::kLocalScale, d, strength, vibrato, randomness,
                                         fadeOut, {})
               : Tween();
}
Tween Tween::ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenStore* store = tween_detail::StoreFor(t);
  return store ? tween_detail::MakeShake(store, t, tween_detail::kLocalEuler, d, strength, vibrato, randomness,
                                         fadeOut, {})
               : Tween();
}
Tween Tween::ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, d, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

// ---- getters and setters ----------------------------------------------------

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
                const Object* owner) {
  // Both functions are tested before they are moved from, since a moved-from std::function can no
  // longer be relied on to tell.
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  // Access has a getter and setter for each value type. The pair filled in must belong to the
  // channel named in the call below, here the float pair and kFloatFn; the other overloads keep
  // the same pairing.
  Access access;
  access.getFloat = std::move(getter);
  access.setFloat = std::move(setter);
  const float v[4] = {to, 0, 0, 0};
  return store->MakeAccessTweener(owner, tween_detail::kFloatFn, Shape::Lerp, v, d, std::move(access));
}

Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float d,
                const Object* owner) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getVec2 = std::move(getter);
  access.setVec2 = std::move(setter);
  const float v[4] = {to.x, to.y, 0, 0};
  return store->MakeAccessTweener(owner, tween_detail::kVec2Fn, Shape::Lerp, v, d, std::move(access));
}

Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float d,
                const Object* owner) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getVec3 = std::move(getter);
  access.setVec3 = std::move(setter);
  const float v[4] = {to.x, to.y, to.z, 0};
  return store->MakeAccessTweener(owner, tween_detail::kVec3Fn, Shape::Lerp, v, d, std::move(access));
}

Tween Tween::ColorTo(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                     float d) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getColor = std::move(getter);
  access.setColor = std::move(setter);
  const float v[4] = {to.r, to.g, to.b, to.a};
  return store->MakeAccessTweener(target, tween_detail::kColorFn, Shape::Lerp, v, d, std::move(access));
}

// Shares the colour getter and setter with ColorTo, and only the channel tells the two apart.
Tween Tween::FadeTo(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    float alpha, float d) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getColor = std::move(getter);
  access.setColor = std::move(setter);
  // The alpha channel carries one number, so the end value sits in the first component, not in the
  // fourth where ColorTo puts alpha.
  const float v[4] = {alpha, 0, 0, 0};
  return store->MakeAccessTweener(target, tween_detail::kAlphaFn, Shape::Lerp, v, d, std::move(access));
}

Tween Tween::Punch(const Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                   float d, int vibrato, float elasticity) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getVec3 = std::move(getter);
  access.setVec3 = std::move(setter);
  // The check above guarantees that getVec3 is filled, which is what makes MakePunch take the
  // function branch; Shake relies on the same.
  return tween_detail::MakePunch(store, target, tween_detail::kVec3Fn, punch, d, vibrato, elasticity,
                                 std::move(access));
}

Tween Tween::Shake(const Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, float d,
                   Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenStore* store = tween_detail::StoreForFunctions(getter && setter);
  if (!store) return {};
  Access access;
  access.getVec3 = std::move(getter);
  access.setVec3 = std::move(setter);
  return tween_detail::MakeShake(store, target, tween_detail::kVec3Fn, d, strength, vibrato, randomness, fadeOut,
                                 std::move(access));
}

// ---- everything -------------------------------------------------------------

void Tween::Kill(const Object* target, bool complete) {
  // A null target kills nothing, not even tweens made without an owner. The lookup goes by object
  // id.
  if (target) TweenStore::Get().KillTarget(target->id(), complete);
}
void Tween::KillAll(bool complete) { TweenStore::Get().KillAll(complete); }
int Tween::Count() { return TweenStore::Get().Count(); }
void Tween::Reset() { TweenStore::Get().Reset(); }

// The entry point that advances the tweens. Both clocks are passed on because each tween picks its
// own through the flag written by SetUpdate.
void TweenSystem::Update(float dt, float unscaledDt) { TweenStore::Get().Update(dt, unscaledDt); }

}  // namespace engine
