/*
 * Runs particle systems frame by frame and counts their particles, pooled child objects and
 * warnings. Particles are drawn by child objects that are deactivated on death and used again, so
 * the tests look at active children and at the pool size separately. Most systems are built from
 * one burst recipe; the presets and the confetti palettes are tested at the end.
 */
#include <algorithm>
#include <vector>

#include "AnimTest.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Particles;

namespace {

const engine::Sprite* TestSprite(const char* name) {
  return engine::Sprites::Add(name, engine::Image::Filled(8, 8, 0xFFFFFFFF));
}

// The whole count is emitted at time 0, so all particles share one age and die together. Only
// their motion varies, with speeds drawn between 1 and 3.
ParticleSystem::Settings BurstOf(int count, float lifetime) {
  ParticleSystem::Settings s;
  s.duration = 0.5f;
  s.bursts = {{0, count}};
  s.lifetime = lifetime;
  s.speed = {1, 3};
  s.gravity = {0, -9.8f};
  s.sprites = {{TestSprite("test_particle"), {}}};
  return s;
}

// Inactive children are pooled leftovers and are skipped. The child order is kept, so two runs can
// be compared element by element.
std::vector<engine::Vec3> Positions(const GameObject* go) {
  std::vector<engine::Vec3> out;
  for (const auto& child : go->children())
    if (child->activeSelf()) out.push_back(child->transform()->localPosition());
  return out;
}

class ParticleTest : public test::AnimTest {};

TEST_F(ParticleTest, BurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
  GameObject* go = GameObject::Create("Pop");
  auto* fx = go->AddComponent<ParticleSystem>(BurstOf(12, 0.5f));
  EXPECT_TRUE(fx->isPlaying());
  Frames(1);
  EXPECT_EQ(fx->particleCount(), 12);
  EXPECT_EQ(go->children().size(), 12u);
  // Taken once the pool is filled, so a later play that created objects would raise the count.
  const std::size_t liveObjects = engine::ObjectTable::LiveCount();

  Seconds(0.5f);
  Frames(2);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  for (const auto& child : go->children()) EXPECT_FALSE(child->activeSelf());

  // A second play reuses the pooled objects: nothing new is made.
  fx->Play();
  Frames(1);
  EXPECT_EQ(fx->particleCount(), 12);
  EXPECT_EQ(fx->pooledCount(), 12);
  EXPECT_EQ(engine::ObjectTable::LiveCount(), liveObjects);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  auto run = [&](std::uint64_t seed) {
    // Seeding sits inside the run because the generator is shared: a second run would otherwise
    // continue the sequence where the first stopped.
    engine::Random::InitState(seed);
    GameObject* go = GameObject::Create("Fx");
    auto s = BurstOf(20, 2);
    s.spread = 180;
    s.rotationSpeed = {-90, 90};
    go->AddComponent<ParticleSystem>(s);
    // 20 frames are a third of a second, well inside the 2 s lifetime, so all 20 particles are
    // still there to compare.
    Frames(20);
    auto positions = Positions(go);
    engine::Object::DestroyImmediate(go);
    return positions;
  };
  const auto first = run(7);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, RateLoopStopAndTheParticleCap) {
  GameObject* go = GameObject::Create("Stream");
  ParticleSystem::Settings s;
  s.duration = 1;
  s.rate = 10;
  s.lifetime = 5;
  s.sprites = {{TestSprite("test_particle"), {}}};
  auto* once = go->AddComponent<ParticleSystem>(s);
  Seconds(1.5f);
  // Ten per second for a duration of 1 s gives 10, and none has reached its 5 s lifetime. The
  // tolerance of 1 allows for emission falling on either side of a frame.
  EXPECT_NEAR(once->particleCount(), 10, 1);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->isPlaying());  // its particles still live

  GameObject* loopGo = GameObject::Create("Loop");
  s.loop = true;
  s.maxParticles = 25;
  auto* looping = loopGo->AddComponent<ParticleSystem>(s);
  Seconds(2);
  EXPECT_NEAR(looping->particleCount(), 20, 1);
  Seconds(2);
  // By 4 s the rate would have given 40 and none would have died yet, so only the cap holds the
  // count at 25.
  EXPECT_EQ(looping->particleCount(), 25);  // capped
  EXPECT_EQ(looping->pooledCount(), 25);
  looping->Stop();
  // Stop ends playing at once, unlike a system whose duration has run out, which counts as playing
  // while particles live.
  EXPECT_FALSE(looping->isPlaying());
  Seconds(6);
  EXPECT_EQ(looping->particleCount(), 0);
}

TEST_F(ParticleTest, ZeroLengthLoopIsRefusedAndPlaysOnce) {
  GameObject* go = GameObject::Create("Bad");
  ParticleSystem::Settings s = BurstOf(3, 0.1f);
  s.loop = true;
  s.duration = 0;
  auto* fx = go->AddComponent<ParticleSystem>(s);
  // The warning comes while the component is added, before a frame runs. A loop of no length could
  // never use up a frame's time, so the burst is given once instead.
  EXPECT_EQ(Warnings(), 1);
  Frames(1);
  EXPECT_EQ(fx->particleCount(), 3);
  Frames(30);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, OneShotPresetsDestroyTheirObjectWhenDone) {
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share a list.
  for (auto make : {+[](GameObject* g) { return Particles::SmokePuff(g); }, +[](GameObject* g) { return Particles::Burst(g); }}) {
    engine::Ref<GameObject> go = GameObject::Create("Effect");
    auto* fx = make(go.get());
    Frames(1);
    EXPECT_GT(fx->particleCount(), 0);
    ASSERT_FALSE(fx->settings().sprites.empty());
    EXPECT_FALSE(fx->settings().sprites[0].sprite->isPlaceholder());
    Seconds(2);
    // The effect removed its own object, so `fx` must not be used from here on.
    EXPECT_FALSE(go);
  }
}

TEST_F(ParticleTest, DisablingClearsTheParticles) {
  GameObject* go = GameObject::Create("Fx");
  auto* fx = go->AddComponent<ParticleSystem>(BurstOf(5, 3));
  Frames(2);
  go->SetActive(false);
  EXPECT_EQ(fx->particleCount(), 0);
  go->SetActive(true);  // plays again on enable
  Frames(1);
  EXPECT_EQ(fx->particleCount(), 5);
  // The second burst took the five objects left by the first; clearing the particles does not
  // empty the pool.
  EXPECT_EQ(fx->pooledCount(), 5);
}

// Colours follow the '#', separated by underscores, in either letter case. Bad entries are dropped
// while their valid neighbours stay, and two bad ones still give one warning. A name without '#'
// is silent, but a '#' with nothing after it warns.
TEST(ParticlePalette, ReadFromTheSpriteName) {
  struct Case {
    const char* name;
    std::vector<Color> palette;
    bool warns;
  } cases[] = {
      {"confetti_square#FF0000_00ff00_0000FF", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, false},
      {"balloon_top", {}, false},
      {"bad#FF0000_12345_GG0000_0000FF", {{1, 0, 0, 1}, {0, 0, 1, 1}}, true},
      {"empty#", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_EQ(Particles::PaletteFromName(c.name), c.palette);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
  }
}

TEST_F(ParticleTest, ConfettiTintsComeFromEachSpritesPalette) {
  // The palettes are part of the sprite names, so this needs the real art and not a test sprite.
  test::LoadGameArt();
  const auto sprites = Particles::ConfettiSprites();
  ASSERT_GE(sprites.size(), 2u);
  GameObject* go = GameObject::Create("Confetti");
  auto* fx = Particles::Confetti(go, sprites);
  Frames(1);
  ASSERT_GT(fx->particleCount(), 10);
  for (const auto& child : go->children()) {
    if (!child->activeSelf()) continue;
    const auto* r = child->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite());
    const auto palette = Particles::PaletteFromName(r->sprite()->name());
    ASSERT_FALSE(palette.empty());
    // The tint is compared with the palette of the particle's own sprite; a colour borrowed from
    // another sprite's palette would fail.
    EXPECT_NE(std::find(palette.begin(), palette.end(), r->color()), palette.end()) << r->sprite()->name();
  }
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
