// Sequences: where each step lands in time, loops of the whole, nesting, and
// the ways a sequence refuses to be misused.

#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Transform;
using engine::Tween;

namespace {

// Records what happened at which game time.
struct Timeline {
  // Label and game time in the order of firing, so one comparison checks both times and order.
  std::vector<std::pair<std::string, double>> events;
  // The callback keeps a pointer to this object, which must therefore outlive the tweens and stay
  // where it is.
  engine::TweenCallback At(std::string what) {
    return [this, what] { events.emplace_back(what, Time::time()); };
  }
};

// With a linear ease the position is in proportion to time, so expected values can be worked out
// by hand.
Tween LinearX(Transform* t, float to, float d) { return Tween::MoveX(t, to, d).SetEase(Ease::Linear); }

}  // namespace

class TweenSequence : public test::TweenTest {};

// Eighths of a second are exact in binary, so times compare exactly.
constexpr float kEighth = 0.125f;

TEST_F(TweenSequence, StepsStartAndEndAtTheirPlaceInTime) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* c = Make("c");
  Timeline tl;
  Sequence s = Tween::Sequence();
  s.Append(LinearX(a, 1, 0.5f).OnComplete(tl.At("a")))                              // 0 .. 0.5
      .Join(Tween::MoveY(a, 1, 0.25f).OnComplete(tl.At("a joined")))                // 0 .. 0.25
      .AppendInterval(0.25f)                                                         // 0.5 .. 0.75
      .AppendCallback(tl.At("callback"))                                             // 0.75
      .Append(LinearX(b, 2, 0.5f).OnStart(tl.At("b starts")).OnComplete(tl.At("b")))  // 0.75 .. 1.25
      .Insert(0.25f, LinearX(c, 3, 0.25f).OnStart(tl.At("c starts")).OnComplete(tl.At("c")))
      .InsertCallback(0.375f, tl.At("inserted callback"))
      .OnComplete(tl.At("sequence"));
  // 0.5 + 0.25 + 0.5 seconds. The joined and inserted steps end inside that span and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  // Three frames. The first move is at 0.375 / 0.5 = 0.75, and the inserted one, 0.125 into its
  // 0.25 seconds, is halfway to 3.
  Run(0.375f, kEighth);
  EXPECT_FLOAT_EQ(a->position().x, 0.75f);
  EXPECT_FLOAT_EQ(c->position().x, 1.5f);
  EXPECT_EQ(b->position().x, 0);
  Run(1, kEighth);
  EXPECT_FALSE(s.IsActive());
  // Events at the same time appear in the order their steps were added, as with "a" before "c" at
  // 0.5.
  const std::vector<std::pair<std::string, double>> expected{
      {"a joined", 0.25}, {"c starts", 0.25}, {"inserted callback", 0.375}, {"a", 0.5}, {"c", 0.5},
      {"callback", 0.75}, {"b starts", 0.75}, {"b", 1.25},  {"sequence", 1.25},
  };
  EXPECT_EQ(tl.events, expected);
  EXPECT_FLOAT_EQ(b->position().x, 2);
}

// After 0.6 seconds the first step has used 0.5, and the second gets the remaining 0.1: 1 + 0.1 /
// 0.5 = 1.2. If the rest of the frame were dropped, x would still be 1.
TEST_F(TweenSequence, TimeLeftAtTheEndOfAStepGoesToTheNext) {
  Transform* t = Make();
  Sequence s = Tween::Sequence().Append(LinearX(t, 1, 0.5f)).Append(LinearX(t, 2, 0.5f));
  runtime.Step(0.3f);
  runtime.Step(0.3f);
  EXPECT_NEAR(t->position().x, 1.2f, 1e-5f);
  runtime.Step(0.3f);
  runtime.Step(0.3f);
  EXPECT_FLOAT_EQ(t->position().x, 2);
  EXPECT_FALSE(s.IsActive());
}

// The prepended move shifts the appended one from 0 to 0.25, then the interval shifts both by 0.5,
// which gives the starts 0.5 and 0.75 and the end 1.0.
TEST_F(TweenSequence, PrependAndPrependIntervalPushEverythingLater) {
  Transform* t = Make();
  Timeline tl;
  Tween::Sequence()
      .Append(LinearX(t, 1, 0.25f).OnStart(tl.At("appended")))
      .Prepend(Tween::MoveY(t, 1, 0.25f).OnStart(tl.At("prepended")))
      .PrependInterval(0.5f)
      .OnComplete(tl.At("end"));
  Run(2, kEighth);
  const std::vector<std::pair<std::string, double>> expected{{"prepended", 0.5}, {"appended", 0.75}, {"end", 1.0}};
  EXPECT_EQ(tl.events, expected);
}

// The outer delay puts the start at 0.5. The inner sequence takes 0.5 and ends at 1.0, and the
// delay of the last move holds it until 1.25, so everything ends at 1.5.
TEST_F(TweenSequence, NestedSequencesAndDelaysKeepTheirPlace) {
  Transform* t = Make();
  Timeline tl;
  Sequence inner = Tween::Sequence().Append(LinearX(t, 1, 0.25f)).Append(Tween::MoveY(t, 1, 0.25f));
  inner.OnComplete(tl.At("inner"));
  Tween::Sequence()
      .Append(inner)
      .Append(Tween::MoveZ(t, 1, 0.25f).SetDelay(0.25f).OnStart(tl.At("z starts")))
      .SetDelay(0.5f)
      .OnStart(tl.At("outer starts"))
      .OnComplete(tl.At("outer"));
  Run(2, kEighth);
  const std::vector<std::pair<std::string, double>> expected{
      {"outer starts", 0.5}, {"inner", 1.0}, {"z starts", 1.25}, {"outer", 1.5}};
  EXPECT_EQ(tl.events, expected);
  test::ExpectNear(t->position(), {1, 1, 1});
}

TEST_F(TweenSequence, LoopsOfTheWhole) {
  struct Case {
    LoopType type;
    // Taken at 1.25 seconds. Restart is 0.25 into the moves again, with x at 0.5. Yoyo runs
    // backward and stands where 0.75 was, at 1.5 and 0.5. Incremental adds the first loop's gain
    // of 2 and 1 to the restart values.
    float xAtQuarterIntoLoop2, yAtQuarterIntoLoop2;
    float xAtEnd, yAtEnd;
    int callbacks;  // sequence callbacks run only while playing forward
  };
  const Case cases[] = {
      {LoopType::Restart, 0.5f, 0, 2, 1, 2},
      {LoopType::Yoyo, 1.5f, 0.5f, 0, 0, 1},
      {LoopType::Incremental, 2.5f, 1, 4, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Transform* t = Make();
    int callbacks = 0, steps = 0;
    Sequence s = Tween::Sequence()
                     .Append(LinearX(t, 1, 0.5f))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(LinearX(t, 2, 0.5f))
                     .Insert(0.5f, Tween::MoveY(t, 1, 0.5f).SetEase(Ease::Linear))
                     .SetLoops(2, c.type)
                     .OnStepComplete([&] { ++steps; });
    Run(1.25f, kEighth);
    EXPECT_NEAR(t->position().x, c.xAtQuarterIntoLoop2, 1e-5f);
    EXPECT_NEAR(t->position().y, c.yAtQuarterIntoLoop2, 1e-5f);
    // By default the share covers all loops, 1.25 of 2 seconds. With false it covers the current
    // loop alone, 0.25 of one.
    EXPECT_NEAR(s.ElapsedPercentage(), 1.25f / 2, 1e-5f);
    EXPECT_NEAR(s.ElapsedPercentage(false), 0.25f, 1e-5f);
    Run(1, kEighth);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(t->position().x, c.xAtEnd, 1e-5f);
    EXPECT_NEAR(t->position().y, c.yAtEnd, 1e-5f);
    EXPECT_EQ(callbacks, c.callbacks);
    // Unlike the callback inside the sequence, the end of a loop is also reported when it was
    // played backward.
    EXPECT_EQ(steps, 2);
    engine::Object::DestroyImmediate(t->gameObject());
  }
}

// Complete plays what is left of the steps, while Kill leaves them where they are; both must tell
// each step that it is over.
TEST_F(TweenSequence, KillAndCompleteReachEveryStep) {
  Transform* t = Make();
  test::Calls calls;
  int inserted = 0;
  Sequence s = Tween::Sequence()
                   .Append(calls.Watch(LinearX(t, 1, 1), "x:"))
                   .Append(calls.Watch(Tween::MoveY(t, 1, 1), "y:"))
                   .InsertCallback(1.5f, [&] { ++inserted; });
  Run(0.5f);
  s.Complete();
  // Completing plays the rest at once, callbacks included, then kills.
  EXPECT_FALSE(s.IsActive());
  test::ExpectNear(t->position(), {1, 1, 0});
  EXPECT_EQ(inserted, 1);
  // Both moves complete before either one is killed, so the kills come at the end, in step order.
  EXPECT_EQ(calls.order, (std::vector<std::string>{"x:start", "x:step", "x:complete", "y:start", "y:step",
                                                    "y:complete", "x:kill", "y:kill"}));

  Transform* u = Make();
  test::Calls killed;
  Sequence k = Tween::Sequence().Append(killed.Watch(LinearX(u, 1, 1))).Append(killed.Watch(Tween::MoveY(u, 1, 1)));
  Run(0.5f);
  k.Kill();
  // The position stays where the kill found it, halfway along the first move.
  EXPECT_NEAR(u->position().x, 0.5f, 0.02f);
  EXPECT_EQ(killed.complete, 0);
  // The second step had not started, yet it is told of the kill too.
  EXPECT_EQ(killed.kill, 2);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenSequence, RefusesStepsItCannotPlay) {
  engine::LogCapture log;
  Transform* t = Make();
  Tween playing = Tween::MoveX(t, 1, 1);
  Sequence s = Tween::Sequence().AppendInterval(1);
  // One step sets both the move and the sequence playing, which closes them to the changes tried
  // next.
  runtime.Step(0.1f);
  // Too late for both: each already plays on its own.
  s.Append(Tween::MoveY(t, 1, 1));
  Sequence fresh = Tween::Sequence();
  fresh.Append(playing).Append(fresh);
  Tween nested = Tween::MoveZ(t, 1, 1);
  fresh.Append(nested).Append(nested);
  EXPECT_EQ(fresh.Duration(), 1);
  // One warning each for adding to a playing sequence, adding a playing tween, adding a sequence
  // to itself and adding the same tween twice. Only the first nested move counts, so the duration
  // is 1.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);

  // A nested tween answers to its sequence only.
  nested.Kill();
  nested.SetLoops(3);
  EXPECT_TRUE(nested.IsActive());
  EXPECT_EQ(fresh.Duration(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6);
  Run(1.1f);
  EXPECT_FALSE(nested.IsActive());
  EXPECT_FLOAT_EQ(t->position().z, 1);
}

// A loop that lasts no time would never use up the frame, so repeating it without end could not
// finish. It runs its callback once, logs that and ends.
TEST_F(TweenSequence, EndlessLoopOfNothingPlaysOnce) {
  engine::LogCapture log;
  int calls = 0;
  Sequence s = Tween::Sequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
  Run(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(log.Contains("plays once"));
}
