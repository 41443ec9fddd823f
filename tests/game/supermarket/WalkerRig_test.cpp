/*
 * Tests the skeleton component with the supermarket's walker rig: its tracks and timing, the pose
 * of its parts, skins, drawing order and rebuilding. SetAnimation picks what a track plays,
 * passing time or Advance moves the pose, and Initialize starts over from the defaults while
 * keeping the chosen skin. Parts are looked up by name and read after each step.
 */
#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "game/supermarket/WalkerRig.hpp"
#include "tests/engine/anim/AnimTest.hpp"

using engine::GameObject;
using engine::SkeletonAnimation;
using engine::Vec3;

namespace {

// Uses the game's own character art: the skins are part of the contract.
class SkeletonTest : public test::AnimTest {
 protected:
  // The art is loaded first, so the skin's sprites are there when the component builds its parts.
  void SetUp() override {
    test::LoadGameArt();
    go = GameObject::Create("Walker");
    walker = go->AddComponent<SkeletonAnimation>(Supermarket_Game::WalkerRig());
  }
  float Rotation(const char* part) const { return walker->part(part)->localRotation(); }
  // Gives "none" when the renderer or its sprite is missing, so the check fails with a readable
  // name instead of following a null pointer.
  std::string SpriteOf(const char* part) const {
    const auto* r = walker->renderer(part);
    return r && r->sprite() ? r->sprite()->name() : std::string("none");
  }

  GameObject* go = nullptr;
  SkeletonAnimation* walker = nullptr;
};

TEST_F(SkeletonTest, EveryCharacterHasACompleteSkin) {
  for (const char* skin : {"Dizaz", "Rudo", "Vire", "Zivi"}) EXPECT_TRUE(walker->HasSkin(skin)) << skin;
  EXPECT_FALSE(walker->HasSkin("Nobody"));
}

TEST_F(SkeletonTest, SettingTheRunningAnimationAgainDoesNotRestartIt) {
  ASSERT_TRUE(walker->SetAnimation(0, "carro_walk", true));
  Seconds(0.5f);
  const float before = walker->trackTime();
  EXPECT_NEAR(before, 0.5f, 1e-3f);
  // Thirty frames make half a second. If setting the same animation restarted it, the track time
  // would end near a single frame instead of at 1.0.
  for (int i = 0; i < 30; ++i) {  // as the walk controller does, every frame
    walker->SetAnimation(0, "carro_walk", true);
    Frames(1);
  }
  EXPECT_NEAR(walker->trackTime(), before + 0.5f, 1e-3f);

  ASSERT_TRUE(walker->SetAnimation(0, "carro_stop", true));
  EXPECT_EQ(walker->animationName(), "carro_stop");
  // A different animation does start from zero, and the pose changes at once: no frame passes
  // before the leg is read.
  EXPECT_FLOAT_EQ(walker->trackTime(), 0);
  EXPECT_FLOAT_EQ(Rotation("leg_front"), 0);  // standing

  // An unknown name is refused with one warning, and the current animation stays.
  EXPECT_FALSE(walker->SetAnimation(0, "moonwalk", true));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(walker->animationName(), "carro_stop");
}

TEST_F(SkeletonTest, TimeScaleRunsTheAnimationFaster) {
  auto* fast = GameObject::Create("Fast")->AddComponent<SkeletonAnimation>(Supermarket_Game::WalkerRig());
  walker->SetAnimation(0, "carro_walk", true);
  fast->SetAnimation(0, "carro_walk", true);
  fast->SetTimeScale(2);
  Frames(12);
  EXPECT_NEAR(fast->trackTime(), 2 * walker->trackTime(), 1e-4f);
  const float fastLeg = fast->part("leg_front")->localRotation();
  // At double speed 12 frames cover 0.4 seconds of animation, as much as 24 frames at normal
  // speed. The angle was saved before these frames, since the fast walker moves on too.
  Frames(12);  // the normal one catches up with where the fast one was
  EXPECT_NEAR(Rotation("leg_front"), fastLeg, 1e-3f);
}

TEST_F(SkeletonTest, WalkSwingsTheLegsAndBobsTheBodyWhileTheArmPushes) {
  walker->SetAnimation(0, "carro_walk", true);
  float lo = 0, hi = 0, bob = 0;
  for (int i = 0; i < 60; ++i) {
    // Sixty steps add up to 0.8 seconds, in which the front leg must reach both -25 and 25
    // degrees, with the back leg at the opposite angle at every step.
    walker->Advance(0.8f / 60);
    lo = std::min(lo, Rotation("leg_front"));
    hi = std::max(hi, Rotation("leg_front"));
    EXPECT_NEAR(Rotation("leg_back"), -Rotation("leg_front"), 1e-3f);
    EXPECT_NEAR(Rotation("arm"), 0, 1e-4f);
    bob = std::max(bob, walker->part("body")->localPosition().y);
  }
  EXPECT_NEAR(lo, -25, 0.5f);
  EXPECT_NEAR(hi, 25, 0.5f);
  EXPECT_GT(bob, 0.02f);
}

TEST_F(SkeletonTest, PartsHangFromTheHipAndDrawBackToFront) {
  // Moved away from the origin, so the offsets between parts only come out right if they follow
  // the object.
  go->transform()->SetPosition({3, 1, 0});
  walker->SetSortingOrder(7);
  Frames(1);
  const Vec3 hip = walker->part("body")->position();
  const Vec3 shoulder = walker->part("arm")->position();
  EXPECT_NEAR(shoulder.x - hip.x, -0.02f, 1e-4f);
  EXPECT_NEAR(shoulder.y - hip.y, 0.68f, 0.02f);  // breathing stretches the body a little
  // All parts share one layer and one order, which leaves depth to separate them: walking the
  // rig's list, each z must be smaller than the one before.
  float previousZ = 1;
  for (const engine::SkeletonPart& p : walker->rig().parts) {
    const std::string_view name = p.name;
    engine::Transform* part = walker->part(name);
    const auto* r = walker->renderer(name);
    ASSERT_TRUE(part && r);
    EXPECT_EQ(r->sortingOrder(), 7);
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_LT(part->position().z, previousZ) << name;  // nearer than the part before it
    previousZ = part->position().z;
  }
}

TEST_F(SkeletonTest, SkinsSwapTheSpritesAndUnknownSkinsKeepThem) {
  EXPECT_EQ(SpriteOf("body"), "walker_dizaz_body");
  ASSERT_TRUE(walker->SetSkin("Rudo"));
  for (const char* part : {"leg_back", "leg_front", "body", "arm"}) EXPECT_EQ(SpriteOf(part), std::string("walker_rudo_") + part);
  EXPECT_FALSE(walker->SetSkin("Nobody"));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(walker->skin(), "Rudo");
  EXPECT_EQ(SpriteOf("arm"), "walker_rudo_arm");
  // A forced rebuild keeps the skin that was set rather than going back to the first one.
  walker->Initialize(true);
  EXPECT_EQ(SpriteOf("leg_back"), "walker_rudo_leg_back");
}

TEST_F(SkeletonTest, InitializeStartsOverFromTheDefaultsAndTheInitialFlip) {
  walker->SetDefaultAnimation("carro_stop");
  walker->SetAnimation(0, "happy", true);
  // A second track is started as well, to see that Initialize empties it and does not only reset
  // track 0.
  walker->SetAnimation(1, "carro_walk", true);
  Seconds(0.3f);
  EXPECT_GT(walker->part("Skeleton")->localPosition().y, 0);  // in the air

  // The flip is applied by the Initialize that follows, and it mirrors the root part through a
  // scale of -1.
  walker->SetInitialFlipX(true);
  walker->Initialize(true);
  EXPECT_EQ(walker->animationName(0), "carro_stop");
  EXPECT_EQ(walker->animationName(1), "");
  EXPECT_FLOAT_EQ(walker->trackTime(), 0);
  EXPECT_FLOAT_EQ(walker->scaleX(), -1);
  EXPECT_TRUE(engine::NearlyEqual(walker->part("Skeleton")->localPosition(), Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(walker->part("Skeleton")->localScale().x, -1);
  EXPECT_EQ(go->children().size(), 1u);  // rebuilt in place, not duplicated
  EXPECT_EQ(walker->part("Skeleton")->childCount(), 3);

  // Animations move the skeleton but keep its facing.
  walker->SetAnimation(0, "happy", true);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(walker->part("Skeleton")->localScale().x, -1);
}

TEST_F(SkeletonTest, InitializeRebuildsAPartDestroyedFromOutside) {
  engine::Object::DestroyImmediate(walker->part("leg_front")->gameObject());
  walker->Initialize(false);  // already set up: nothing to do
  // Looking up a destroyed part gives null, not a stale pointer. Only the forced Initialize brings
  // the part back, with its sprite.
  EXPECT_EQ(walker->part("leg_front"), nullptr);
  walker->Initialize(true);
  ASSERT_NE(walker->part("leg_front"), nullptr);
  EXPECT_EQ(SpriteOf("leg_front"), "walker_dizaz_leg_front");
  EXPECT_EQ(go->children().size(), 1u);
  Frames(2);  // a live skeleton again (ASan)
}

}  // namespace
