// The value channels tweens read and write through.

#include "engine/core/Transform.hpp"
#include "engine/tween/TweenStore.hpp"

namespace engine::tween_detail {
namespace {

// The cast is unchecked: these channels may only be paired with an object that really is a
// Transform.
Transform* AsTransform(Object* o) { return static_cast<Transform*>(o); }

// Returns a reference, so one helper serves both reading and assigning; an index other than 0 or 1
// lands on z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Getter and setter are template arguments, so each pair gets its own Read and Write as plain
// function pointers, with no state kept in the channel.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
struct Whole {
  static void Read(Object* o, Access*, float* out) {
    const Vec3 v = (AsTransform(o)->*Get)();
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static void Write(Object* o, Access*, const float* in) { (AsTransform(o)->*Set)(Vec3{in[0], in[1], in[2]}); }
  // With false here the store writes directly, without the bookkeeping it puts around user code.
  static constexpr Channel channel{3, false, Read, Write};
};

template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3), int A>
struct OneAxis {
  static void Read(Object* o, Access*, float* out) {
    Vec3 v = (AsTransform(o)->*Get)();
    out[0] = Axis(v, A);
  }
  static void Write(Object* o, Access*, const float* in) {
    Transform* t = AsTransform(o);
    // The vector is fetched again on each write, so the other two axes keep what they hold at that
    // moment. Tweens of x and y on the same transform can therefore run side by side.
    Vec3 v = (t->*Get)();
    Axis(v, A) = in[0];
    (t->*Set)(v);
  }
  static constexpr Channel channel{1, false, Read, Write};
};

using Position = Whole<&Transform::position, &Transform::SetPosition>;
using LocalPosition = Whole<&Transform::localPosition, &Transform::SetLocalPosition>;
using LocalScale = Whole<&Transform::localScale, &Transform::SetLocalScale>;
using Euler = Whole<&Transform::eulerAngles, &Transform::SetEulerAngles>;
using LocalEuler = Whole<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>;

// The object is ignored from here on and the value sits behind the callables in Access. The store
// passes null when a tween has no access slot, so these channels need one filled before the first
// read or write.
void ReadFloat(Object*, Access* a, float* out) { out[0] = a->getFloat(); }
void WriteFloat(Object*, Access* a, const float* in) { a->setFloat(in[0]); }
void ReadVec2(Object*, Access* a, float* out) {
  const Vec2 v = a->getVec2();
  out[0] = v.x;
  out[1] = v.y;
}
void WriteVec2(Object*, Access* a, const float* in) { a->setVec2(Vec2{in[0], in[1]}); }
void ReadVec3(Object*, Access* a, float* out) {
  const Vec3 v = a->getVec3();
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void WriteVec3(Object*, Access* a, const float* in) { a->setVec3(Vec3{in[0], in[1], in[2]}); }
void ReadColor(Object*, Access* a, float* out) {
  const Color c = a->getColor();
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}
void WriteColor(Object*, Access* a, const float* in) { a->setColor(Color{in[0], in[1], in[2], in[3]}); }
void ReadAlpha(Object*, Access* a, float* out) { out[0] = a->getColor().a; }
// Needs the getter as well as the setter: red, green and blue are read back on each write, so
// changes made to them elsewhere survive.
void WriteAlpha(Object*, Access* a, const float* in) {
  Color c = a->getColor();
  c.a = in[0];
  a->setColor(c);
}

}  // namespace

// The address of this constant matters: the stepping code compares channels with &kPosition to
// choose its short paths. A copy would still work, but through the general write.
const Channel kPosition = Position::channel;
const Channel kPositionX = OneAxis<&Transform::position, &Transform::SetPosition, 0>::channel;
const Channel kPositionY = OneAxis<&Transform::position, &Transform::SetPosition, 1>::channel;
const Channel kPositionZ = OneAxis<&Transform::position, &Transform::SetPosition, 2>::channel;
const Channel kLocalPosition = LocalPosition::channel;
const Channel kLocalPositionX = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 0>::channel;
const Channel kLocalPositionY = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 1>::channel;
const Channel kLocalPositionZ = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 2>::channel;
const Channel kLocalScale = LocalScale::channel;
const Channel kLocalScaleX = OneAxis<&Transform::localScale, &Transform::SetLocalScale, 0>::channel;
const Channel kLocalScaleY = OneAxis<&Transform::localScale, &Transform::SetLocalScale, 1>::channel;
const Channel kEuler = Euler::channel;
const Channel kLocalEuler = LocalEuler::channel;

// True marks channels that run caller code. Create turns it into kUserCode, which keeps such
// tweens off the plain path.
const Channel kFloatFn{1, true, ReadFloat, WriteFloat};
const Channel kVec2Fn{2, true, ReadVec2, WriteVec2};
const Channel kVec3Fn{3, true, ReadVec3, WriteVec3};
const Channel kColorFn{4, true, ReadColor, WriteColor};
const Channel kAlphaFn{1, true, ReadAlpha, WriteAlpha};

}  // namespace engine::tween_detail
