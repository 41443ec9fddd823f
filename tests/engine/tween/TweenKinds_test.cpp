// Every kind of tween the game uses reaches its end value, shapes its way
// there as it should and runs each callback once.

#include <algorithm>
#include <functional>
#include <limits>

#include "TweenFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

using engine::Color;
using engine::Transform;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using test::ExpectNear;

namespace {

// The state one case works on. The test builds a new one for each row, and the lambdas below
// capture it by reference, so it must outlive the tween. The color, float and vector cases never
// touch a transform value: their setters write straight into these fields.
struct Scene {
  Transform* t = nullptr;
  // Where the target stood before the tween, in world and in parent space. Checks use it to prove
  // that the other axes stayed put and that punches and shakes came back.
  Vec3 world, local;
  // The FadeTo check repeats 0.2 and 0.6 as exact values, so change both together.
  Color color{0.2f, 0.4f, 0.6f, 1};
  float value = 1;
  Vec2 v2{1, 1};
  // The punch and shake rows spell out {1, 2, 3} as the value to return to, and their swings
  // subtract 1 and 2 from it.
  Vec3 v3{1, 2, 3};
};

// One row of the table. make builds the tween, swing is sampled after each frame while it plays,
// and check runs once after it has ended.
struct Case {
  const char* name;
  std::function<Tween(Scene&)> make;
  std::function<void(const Scene&)> check;
  // Optional: a measure of how far the value swings on the way, with the
  // range its largest value must fall in, and the least it may reach.
  std::function<float(const Scene&)> swing = nullptr;
  // Both ends are inclusive, and they are read only when swing is set.
  float peakMin = 0, peakMax = 0;
  // Minus infinity lets the lower check pass for rows that leave it out, such as the three-hop
  // jump, which ends 1 below its start.
  float floor = -std::numeric_limits<float>::infinity();
};

// Measured in parent space, so the parent's turn of 30 degrees does not spread a punch along x
// over two axes.
Vec3 Offset(const Scene& s) { return s.t->localPosition() - s.local; }

}  // namespace

class TweenKinds : public test::TweenTest {};

// Plays the rows one after another in the same runtime, so each pass must remove its tween and its
// objects before the next one starts.
TEST_F(TweenKinds, EachKindEndsWhereItShouldWithEveryCallbackOnce) {
  // Each row asks for a duration of 1 second. The frame limit and the minimum number of updates
  // below rely on it.
  const Case cases[] = {
      {"Move", [](Scene& s) { return Tween::Move(s.t, {3, 4, 0}, 1); },
       [](const Scene& s) { ExpectNear(s.t->position(), {3, 4, 0}); }},
      {"MoveX", [](Scene& s) { return Tween::MoveX(s.t, 5, 1); },
       [](const Scene& s) { ExpectNear(s.t->position(), {5, s.world.y, s.world.z}); }},
      {"MoveY", [](Scene& s) { return Tween::MoveY(s.t, -2, 1); },
       [](const Scene& s) { ExpectNear(s.t->position(), {s.world.x, -2, s.world.z}); }},
      {"LocalMove", [](Scene& s) { return Tween::LocalMove(s.t, {2, 3, 0}, 1); },
       [](const Scene& s) { ExpectNear(s.t->localPosition(), {2, 3, 0}); }},
      {"LocalMoveX", [](Scene& s) { return Tween::LocalMoveX(s.t, -4, 1); },
       [](const Scene& s) { ExpectNear(s.t->localPosition(), {-4, s.local.y, s.local.z}); }},
      {"Scale", [](Scene& s) { return Tween::Scale(s.t, {2, 3, 1}, 1); },
       [](const Scene& s) { ExpectNear(s.t->localScale(), {2, 3, 1}); }},
      {"ScaleUniform", [](Scene& s) { return Tween::Scale(s.t, 0.5f, 1); },
       [](const Scene& s) { ExpectNear(s.t->localScale(), {0.5f, 0.5f, 0.5f}); }},
      {"Rotate (world)", [](Scene& s) { return Tween::Rotate(s.t, 90.0f, 1); },
       [](const Scene& s) {
         // The parent is turned by 30 degrees, so a world angle of 90 leaves 90 - 30 = 60 for the
         // local one. Mixing up the two spaces fails one of these lines.
         EXPECT_NEAR(s.t->rotation(), 90, 1e-3f);
         EXPECT_NEAR(s.t->localRotation(), 60, 1e-3f);
       }},
      {"LocalRotate", [](Scene& s) { return Tween::LocalRotate(s.t, 45.0f, 1); },
       [](const Scene& s) { EXPECT_NEAR(s.t->localRotation(), 45, 1e-3f); }},
      {"Jump", [](Scene& s) { return Tween::Jump(s.t, s.world + Vec3{3, 0, 0}, 2, 1, 1); },
       [](const Scene& s) { ExpectNear(s.t->position(), s.world + Vec3{3, 0, 0}); },
       [](const Scene& s) { return s.t->position().y - s.world.y; }, 1.95f, 2.0001f, -1e-4f},
      {"Jump, three hops below the power", [](Scene& s) { return Tween::Jump(s.t, s.world + Vec3{0, -1, 0}, 0.5f, 3, 1); },
       [](const Scene& s) { ExpectNear(s.t->position(), s.world + Vec3{0, -1, 0}); },
       [](const Scene& s) { return s.t->position().y - s.world.y; }, 0.2f, 0.5f},
      {"PunchScale", [](Scene& s) { return Tween::PunchScale(s.t, {0.2f, 0.2f, 0.2f}, 1, 2, 1); },
       [](const Scene& s) { ExpectNear(s.t->localScale(), {1, 1, 1}); },
       [](const Scene& s) { return s.t->localScale().x - 1; }, 0.18f, 0.2001f, -0.2f},
      {"PunchPosition, vibrato 0 is one swing out and back",
       [](Scene& s) { return Tween::PunchPosition(s.t, {0.5f, 0, 0}, 1, 0, 1); },
       [](const Scene& s) { ExpectNear(s.t->localPosition(), s.local); },
       [](const Scene& s) { return Offset(s).x; }, 0.48f, 0.5001f, -1e-4f},
      {"PunchPosition, no elasticity stays on one side",
       [](Scene& s) { return Tween::PunchPosition(s.t, {0, 1, 0}, 1, 3, 0); },
       [](const Scene& s) { ExpectNear(s.t->localPosition(), s.local); },
       [](const Scene& s) { return Offset(s).y; }, 0.9f, 1.0001f, -1e-4f},
      {"PunchRotation", [](Scene& s) { return Tween::PunchRotation(s.t, {0, 0, 30}, 1, 2, 1); },
       [](const Scene& s) { EXPECT_NEAR(s.t->localRotation(), 0, 1e-3f); },
       [](const Scene& s) { return s.t->localRotation(); }, 28, 30.001f, -30.001f},
      {"ShakePosition", [](Scene& s) { return Tween::ShakePosition(s.t, 1, 0.5f, 10, 90, true); },
       [](const Scene& s) { ExpectNear(s.t->localPosition(), s.local); },
       [](const Scene& s) { return Vec3::Distance(s.t->localPosition(), s.local); }, 0.1f, 0.7072f},
      {"ShakeRotation, straight back and forth about z",
       [](Scene& s) { return Tween::ShakeRotation(s.t, 1, Vec3{0, 0, 140}, 10, 0, true); },
       [](const Scene& s) {
         ExpectNear(s.t->localEulerAngles(), {0, 0, 0}, 1e-3f);
       },
       [](const Scene& s) {
         // Any turn about x or y returns 1e9, which breaks the upper bound of 140.001. Otherwise
         // the size of the z angle counts, whichever way it leans.
         const Vec3 e = s.t->localEulerAngles();
         return e.x != 0 || e.y != 0 ? 1e9f : std::fabs(e.z);
       },
       60, 140.001f},
      {"ShakeScale", [](Scene& s) { return Tween::ShakeScale(s.t, 1, 0.1f, 10, 90, true); },
       [](const Scene& s) { ExpectNear(s.t->localScale(), {1, 1, 1}); },
       [](const Scene& s) { return std::fabs(s.t->localScale().y - 1); }, 0.02f, 0.1001f},
      {"ColorTo",
       [](Scene& s) {
         return Tween::ColorTo(s.t, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, Color{1, 0, 0, 0.5f}, 1);
       },
       [](const Scene& s) {
         EXPECT_NEAR(s.color.r, 1, 1e-5f);
         EXPECT_NEAR(s.color.g, 0, 1e-5f);
         EXPECT_NEAR(s.color.a, 0.5f, 1e-5f);
       }},
      {"FadeTo changes alpha only",
       [](Scene& s) {
         // The setter takes a whole color, so the fade has to hand back red, green and blue as the
         // getter gave them.
         return Tween::FadeTo(s.t, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, 0.25f, 1);
       },
       [](const Scene& s) {
         // Compared exactly, because these channels should come through unchanged; alpha is
         // interpolated and gets a tolerance.
         EXPECT_EQ(s.color.r, 0.2f);
         EXPECT_EQ(s.color.b, 0.6f);
         EXPECT_NEAR(s.color.a, 0.25f, 1e-5f);
       }},
      {"To, float", [](Scene& s) { return Tween::To([&s] { return s.value; }, [&s](float v) { s.value = v; }, 7, 1); },
       [](const Scene& s) { EXPECT_NEAR(s.value, 7, 1e-5f); }},
      {"To, Vec2 (anchored moves)",
       [](Scene& s) { return Tween::To([&s] { return s.v2; }, [&s](Vec2 v) { s.v2 = v; }, Vec2{-3, 9}, 1, s.t); },
       [](const Scene& s) {
         EXPECT_NEAR(s.v2.x, -3, 1e-5f);
         EXPECT_NEAR(s.v2.y, 9, 1e-5f);
       }},
      {"Punch of any Vec3",
       [](Scene& s) {
         // The punch adds up to 20 to a y of 2, so y may reach 22 and the swing, with the 2 taken
         // off, peaks between 19 and 20.001.
         return Tween::Punch(s.t, [&s] { return s.v3; }, [&s](Vec3 v) { s.v3 = v; }, {0, 20, 0}, 1, 1, 1);
       },
       [](const Scene& s) { ExpectNear(s.v3, {1, 2, 3}); },
       [](const Scene& s) { return s.v3.y - 2; }, 19, 20.001f, -20.001f},
      {"Shake of any Vec3",
       [](Scene& s) {
         return Tween::Shake(s.t, [&s] { return s.v3; }, [&s](Vec3 v) { s.v3 = v; }, 1, {5, 0, 0}, 10, 45, false);
       },
       [](const Scene& s) { ExpectNear(s.v3, {1, 2, 3}); },
       [](const Scene& s) { return std::fabs(s.v3.x - 1) + std::fabs(s.v3.y - 2); }, 2, 5.001f},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent's offset and turn tell world values from local ones.
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(30);
    Scene s;
    s.t = Make("target", parent);
    s.t->SetLocalPosition({1, 1, 0});
    // Read after the parent and the local position are set, since the world position follows from
    // both.
    s.world = s.t->position();
    s.local = s.t->localPosition();

    // The callbacks keep a pointer to this recorder, so it must stay in place until the tween has
    // ended. A new one per row starts the counts at zero.
    test::Calls calls;
    Tween tween = calls.Watch(c.make(s));
    ASSERT_TRUE(tween.IsActive());
    // A count of exactly one also shows that the row before left no tween behind.
    EXPECT_EQ(Tween::Count(), 1);

    // Starting from opposite infinities makes the first sample set both values.
    float peak = -std::numeric_limits<float>::infinity(), low = std::numeric_limits<float>::infinity();
    // 75 frames are 1.25 seconds, a quarter more than the tween needs. One that never ends fails
    // the check after the loop instead of hanging the test.
    for (int frame = 0; frame < 75 && tween.IsActive(); ++frame) {
      runtime.Step(1 / 60.0f);
      if (c.swing) {
        // Sampled after the step, so the frame that ends the tween is measured too.
        peak = std::max(peak, c.swing(s));
        low = std::min(low, c.swing(s));
      }
    }
    EXPECT_FALSE(tween.IsActive());
    c.check(s);
    if (c.swing) {
      EXPECT_GE(peak, c.peakMin);
      EXPECT_LE(peak, c.peakMax);
      EXPECT_GE(low, c.floor);
    }
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.step, 1);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1);
    // One second is 60 frames; asking for 59 leaves one frame of slack for rounding in the summed
    // time.
    EXPECT_GE(calls.update, 59);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(Tween::Count(), 0);
    // The target is a child and goes with its parent.
    engine::Object::DestroyImmediate(parent->gameObject());
  }
}

// Records the path of a shake for a given seed and compares runs: equal seeds must give equal
// paths.
TEST_F(TweenKinds, ShakesRepeatWithTheSameSeed) {
  auto run = [this](std::uint64_t seed) {
    // The generator is shared state, so it is seeded again before each shake is made. Otherwise
    // the second run would carry on where the first one stopped.
    engine::Random::InitState(seed);
    Transform* t = Make();
    Tween::ShakePosition(t, 1, 1.0f, 10, 90, false);
    std::vector<Vec3> path;
    // 30 frames cover half of the one-second shake, so the path is taken while the target still
    // moves.
    for (int i = 0; i < 30; ++i) {
      runtime.Step(1 / 60.0f);
      path.push_back(t->localPosition());
    }
    // Destroying the target also ends its unfinished shake, which keeps it out of the next run.
    engine::Object::DestroyImmediate(t->gameObject());
    return path;
  };
  const auto a = run(7), b = run(7), c = run(8);
  // A tolerance of 0 demands the same floats, not merely close ones.
  for (std::size_t i = 0; i < a.size(); ++i) ExpectNear(a[i], b[i], 0);
  // One sample from the middle of the shake is enough to show that another seed takes another
  // path.
  EXPECT_NE(a[10], c[10]);
}
