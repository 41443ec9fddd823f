#pragma once
// The walking character's rig: back leg, front leg, body and an arm on the
// body, drawn from the skin's art (skin "Dizaz" draws walker_dizaz_body,
// walker_dizaz_leg_front, walker_dizaz_leg_back and walker_dizaz_arm), with
// the animations "carro_walk", "carro_stop", "idle" and "happy".
//
//   auto* skeleton = walker->AddComponent<engine::SkeletonAnimation>(WalkerRig());

#include <memory>

#include "engine/anim/SkeletonAnimation.hpp"

namespace Supermarket_Game {

// One rig for every walker, made on first use.
std::shared_ptr<const engine::SkeletonRig> WalkerRig();

}  // namespace Supermarket_Game
