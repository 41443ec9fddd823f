#pragma once
// The curves of jumps, punches and shakes, as functions of the eased
// progress `e` (0..1). Each is 0 at both ends, so these tweens end exactly
// where they should.
//
//   float lift = power * JumpArc(e, jumps);
//
// Pure functions; the shake's randomness comes from its seed alone.

#include <cstdint>

namespace engine::tween_detail {

// Height of the current hop, 0..1: a parabola per hop.
float JumpArc(float e, int jumps);

// Half swings of a punch: two per swing, at least one.
int PunchHalfSwings(int vibrato, float duration);
// -elasticity..1: each half swing smaller than the one before; the swings
// past the start are scaled by `elasticity`.
float PunchCurve(float e, int halfSwings, float elasticity);

// Points a shake passes through: one per shake (at least one) and the two
// still ends.
int ShakeKnots(int vibrato, float duration);
// -1..1 of the strength on `axis`, straight lines between random points that
// swing back and forth; `randomness` (degrees) bends each swing away from
// straight back.
float ShakeCurve(float e, int knots, std::uint32_t seed, int axis, float randomness, bool fadeOut);

}  // namespace engine::tween_detail
