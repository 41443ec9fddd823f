/*
 * Builds the walker's skeleton and its four looping clips in code. Clip tracks find their parts by
 * path, such as "body/arm", so names and parents in MakeRig must agree with the tracks.
 * WalkSpeedController plays carro_walk and carro_stop by name.
 */
#include "game/supermarket/WalkerRig.hpp"

#include "engine/anim/AnimationClip.hpp"

namespace Supermarket_Game {
namespace {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Ease;
using Clip = std::shared_ptr<const AnimationClip>;

Clip Walk() {
  auto c = std::make_shared<AnimationClip>("carro_walk", true);
  // The legs swing in opposite phase, and the body rises once per step, at 0.2 and 0.6 s. First
  // and last keys are equal, so the loop has no seam.
  c->AddTrack("leg_front", AnimProperty::Rotation).Key(0, 25).Key(0.4f, -25, Ease::InOutSine).Key(0.8f, 25, Ease::InOutSine);
  c->AddTrack("leg_back", AnimProperty::Rotation).Key(0, -25).Key(0.4f, 25, Ease::InOutSine).Key(0.8f, -25, Ease::InOutSine);
  c->AddTrack("body", AnimProperty::PositionY)
      .Key(0, 0)
      .Key(0.2f, 0.04f, Ease::OutSine)
      .Key(0.4f, 0, Ease::InSine)
      .Key(0.6f, 0.04f, Ease::OutSine)
      .Key(0.8f, 0, Ease::InSine);
  c->AddTrack("body/arm", AnimProperty::Rotation).Key(0, 0).Key(0.8f, 0);  // hands stay on the cart
  return c;
}

// The arm sways from armRest and back in 2.4 s; idle, with -40 and -3, goes from -40 to -43.
Clip Breathing(const char* name, float armRest, float armSway) {
  auto c = std::make_shared<AnimationClip>(name, true);
  c->AddTrack("body", AnimProperty::ScaleY).Key(0, 1).Key(1.2f, 1.015f, Ease::InOutSine).Key(2.4f, 1, Ease::InOutSine);
  c->AddTrack("body/arm", AnimProperty::Rotation)
      .Key(0, armRest)
      .Key(1.2f, armRest + armSway, Ease::InOutSine)
      .Key(2.4f, armRest, Ease::InOutSine);
  return c;
}

Clip Happy() {
  auto c = std::make_shared<AnimationClip>("happy", true);
  c->AddTrack("", AnimProperty::PositionY).Key(0, 0).Key(0.35f, 0.45f, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  c->AddTrack("body/arm", AnimProperty::Rotation).Key(0, 120).Key(0.35f, 140, Ease::OutQuad).Key(0.7f, 120, Ease::InQuad);
  c->AddTrack("leg_front", AnimProperty::Rotation).Key(0, 0).Key(0.35f, 12, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  c->AddTrack("leg_back", AnimProperty::Rotation).Key(0, 0).Key(0.35f, -12, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  // The body is squashed to 0.94 at both ends, when the hop touches the ground.
  c->AddTrack("body", AnimProperty::ScaleY)
      .Key(0, 0.94f)
      .Key(0.12f, 1.04f, Ease::OutQuad)
      .Key(0.35f, 1)
      .Key(0.6f, 1)
      .Key(0.7f, 0.94f, Ease::InQuad);
  return c;
}

// A parent of -1 marks a part without one. The arm's 2 is the body's index in the list, so
// reordering the parts means changing it too.
std::shared_ptr<const engine::SkeletonRig> MakeRig() {
  auto rig = std::make_shared<engine::SkeletonRig>();
  // Set-up pose: every part hangs at the hip. The small depths keep the draw
  // order back leg, front leg, body, arm on one sorting layer and order.
  rig->parts = {
      {"leg_back", -1, {0, 0, 0.003f}},
      {"leg_front", -1, {0, 0, 0.002f}},
      {"body", -1, {0, 0, 0.001f}},
      {"arm", 2, {-0.02f, 0.68f, -0.001f}},  // the arm at the shoulder, on the body
  };
  rig->spritePrefix = "walker_";
  rig->defaultSkin = "Dizaz";
  rig->defaultAnimation = "idle";
  for (Clip c : {Walk(), Breathing("carro_stop", 0, -1.5f), Breathing("idle", -40, -3), Happy()})
    rig->animations.emplace(c->name(), c);
  return rig;
}

}  // namespace

std::shared_ptr<const engine::SkeletonRig> WalkerRig() {
  // Built on the first call and shared by all later ones, which is why the rig is const.
  static const std::shared_ptr<const engine::SkeletonRig> rig = MakeRig();
  return rig;
}

}  // namespace Supermarket_Game
