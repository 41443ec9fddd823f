// Options and control of single tweens: loops, relative and from values,
// delays, time scales, completing and killing, alone or by target.

#include <cmath>
#include <limits>

#include "TweenFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"

using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Transform;
using engine::Tween;
using test::Calls;

// Linear easing makes position proportional to time: with a length of one second and a target of
// 1, x equals the seconds played in the loop.
class TweenControl : public test::TweenTest {
 protected:
  Tween LinearX(Transform* t, float to, float d) { return Tween::MoveX(t, to, d).SetEase(Ease::Linear); }
};

// A power of two, so adding it repeatedly is exact in binary floating point and loop boundaries
// fall exactly on a step.
constexpr float kEighth = 0.125f;

// At 1.25 seconds each tween is a quarter into its second loop. Restart shows 0.25, Yoyo is on its
// way back at 1 - 0.25 = 0.75, and Incremental has added a whole loop for 1.25.
TEST_F(TweenControl, Loops) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float xAt1_25, xAtEnd;
  };
  const Case cases[] = {
      {"restart", 3, LoopType::Restart, 0.25f, 1},
      {"yoyo, even", 2, LoopType::Yoyo, 0.75f, 0},
      {"yoyo, odd", 3, LoopType::Yoyo, 0.75f, 1},
      {"incremental", 3, LoopType::Incremental, 1.25f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make();
    Calls calls;
    Tween tw = calls.Watch(LinearX(t, 1, 1).SetLoops(c.loops, c.type));
    EXPECT_FLOAT_EQ(tw.Duration(), static_cast<float>(c.loops));
    // Passing false asks about a single loop; by default all loops count.
    EXPECT_FLOAT_EQ(tw.Duration(false), 1);
    Run(1.25f, kEighth);
    EXPECT_FLOAT_EQ(t->position().x, c.xAt1_25);
    EXPECT_FLOAT_EQ(tw.ElapsedPercentage(false), 0.25f);
    EXPECT_FLOAT_EQ(tw.ElapsedPercentage(), 1.25f / static_cast<float>(c.loops));
    EXPECT_EQ(calls.step, 1);
    // Runs 1.25 seconds past the end, so an extra step or complete call after finishing would show
    // in the counts.
    Run(static_cast<float>(c.loops), kEighth);
    EXPECT_FLOAT_EQ(t->position().x, c.xAtEnd);
    EXPECT_EQ(calls.step, c.loops);
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
    engine::Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TweenControl, EndlessLoopsRunUntilStopped) {
  Transform* t = Make();
  Calls calls;
  Tween tw = calls.Watch(LinearX(t, 1, 1).SetLoops(-1, LoopType::Yoyo));
  // Five loops are done and the sixth is halfway. Yoyo plays every second loop backwards, so x is
  // falling from 1 to 0 and completing lands on 0.
  Run(5.5f, kEighth);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(calls.step, 5);
  EXPECT_EQ(calls.complete, 0);
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  // Endless: the fraction is of the current loop either way.
  EXPECT_FLOAT_EQ(tw.ElapsedPercentage(), 0.5f);
  EXPECT_EQ(tw.Duration(), std::numeric_limits<float>::infinity());
  // Completing ends the current loop, here one played backwards.
  tw.Complete();
  EXPECT_FLOAT_EQ(t->position().x, 0);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenControl, LoopsCarryLeftoverTimeAndManyLoopsFitInOneStep) {
  Transform* t = Make();
  LinearX(t, 1, 0.5f).SetLoops(2);
  // The two steps make 0.6 seconds. The first loop takes 0.5, and the 0.1 left over is a fifth of
  // the second loop, hence x = 0.2.
  runtime.Step(0.3f);
  runtime.Step(0.3f);
  EXPECT_NEAR(t->position().x, 0.2f, 1e-5f);

  Transform* u = Make();
  int steps = 0;
  LinearX(u, 1, 0.01f).SetLoops(50).OnStepComplete([&] { ++steps; });
  Transform* v = Make();
  // Has no callbacks, so its position is what shows that the loops were counted when many pass in
  // one step.
  Tween quiet = LinearX(v, 1, 0.01f).SetLoops(50, LoopType::Incremental);
  // At 0.01 seconds a loop this is 25.5 loops. Stopping in mid-loop keeps rounding from changing
  // the number of finished loops.
  runtime.Step(0.255f);
  EXPECT_EQ(steps, 25);
  EXPECT_NEAR(v->position().x, 25.5f, 1e-3f);
  runtime.Step(10);
  EXPECT_EQ(steps, 50);
  EXPECT_FALSE(quiet.IsActive());
  EXPECT_FLOAT_EQ(v->position().x, 50);
}

// A loop without length uses up no time, so repeating it endlessly would never get through a step.
// It completes once and logs that it did.
TEST_F(TweenControl, ZeroLengthEndlessLoopPlaysOnce) {
  engine::LogCapture log;
  Transform* t = Make();
  Calls calls;
  calls.Watch(Tween::MoveX(t, 3, 0).SetLoops(-1));
  runtime.Step(0.1f);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_FLOAT_EQ(t->position().x, 3);
  EXPECT_TRUE(log.Contains("plays once"));
}

TEST_F(TweenControl, RelativeAndFromValues) {
  Transform* t = Make();
  t->SetPosition({1, 0, 0});
  // The end value is counted from the start position, so x goes from 1 to 1 + 2 = 3. The cases
  // below start from that 3.
  Tween::MoveX(t, 2, 1).SetRelative();
  Run(1.1f);
  EXPECT_FLOAT_EQ(t->position().x, 3);

  // From: the target takes the given value at once and plays back to where
  // it was; relative to where it was when asked.
  struct Case {
    const char* name;
    bool relative, relativeAfter;
    float from;
    float shownAtOnce;
  };
  const Case cases[] = {
      {"absolute", false, false, 5, 5},
      {"relative", true, false, -1000, -997},
      {"made relative afterwards", false, true, -1000, -997},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tween tw = Tween::MoveX(t, c.from, 1).SetDelay(0.5f).From(c.relative);
    // SetRelative after From has to move the value already shown: first -1000, then 3 - 1000 =
    // -997, the same as asking From for it directly.
    if (c.relativeAfter) tw.SetRelative();
    EXPECT_FLOAT_EQ(t->position().x, c.shownAtOnce);
    // Still inside the half-second delay, when the target already holds the from value.
    Run(0.25f);
    EXPECT_FLOAT_EQ(t->position().x, c.shownAtOnce);
    // Ends past delay and play together, 1.75 against 1.5 seconds, and brings x back to 3 for the
    // next case.
    Run(1.5f);
    EXPECT_FLOAT_EQ(t->position().x, 3);
  }
}

TEST_F(TweenControl, DelayWaitsAndKeepsTheRestOfTheStep) {
  Transform* t = Make();
  Calls calls;
  Tween tw = calls.Watch(LinearX(t, 1, 1).SetDelay(0.5f));
  Run(0.375f, kEighth);
  // The start callback waits for the delay to end, and the progress stays at 0 until then.
  EXPECT_EQ(calls.start, 0);
  EXPECT_EQ(t->position().x, 0);
  EXPECT_EQ(tw.ElapsedPercentage(), 0);
  runtime.Step(0.375f);  // the last 0.125 of delay, then 0.25 of play
  EXPECT_EQ(calls.start, 1);
  EXPECT_FLOAT_EQ(t->position().x, 0.25f);
  EXPECT_FLOAT_EQ(tw.Duration(), 1);  // delays do not count
}

TEST_F(TweenControl, TimeScales) {
  Transform* fast = Make("fast");
  Transform* paused = Make("paused");
  Transform* real = Make("real");
  Tween f = LinearX(fast, 1, 1).SetTimeScale(2);
  Tween p = LinearX(paused, 1, 1);
  // SetUpdate(true) puts the tween on real time, so the global scale does not affect it.
  LinearX(real, 1, 1).SetUpdate(true);
  Run(0.25f, kEighth);
  EXPECT_FLOAT_EQ(fast->position().x, 0.5f);
  EXPECT_FLOAT_EQ(paused->position().x, 0.25f);
  // The game is paused: only real-time tweens go on; a tween's own scale
  // may change while it plays.
  Time::SetTimeScale(0);
  p.SetTimeScale(4);
  Run(0.25f, kEighth);
  EXPECT_FLOAT_EQ(paused->position().x, 0.25f);
  EXPECT_FLOAT_EQ(fast->position().x, 0.5f);
  EXPECT_FLOAT_EQ(real->position().x, 0.5f);
  Time::SetTimeScale(1);
  // The new scale of 4 applies from here: 0.125 seconds count as 0.5, taking x from 0.25 to 0.75.
  // Time spent paused is not caught up.
  Run(0.125f, kEighth);
  EXPECT_FLOAT_EQ(paused->position().x, 0.75f);
  Run(0.25f, kEighth);
  EXPECT_FALSE(f.IsActive());
  EXPECT_FALSE(p.IsActive());
}

// A travel sped up on the way finishes what is left in that time over the
// scale, and its progress keeps measuring the way, not the clock.
TEST_F(TweenControl, ATimeScaleChangedMidwayShortensWhatIsLeft) {
  struct Case {
    float scale;
    float endsAt;  // seconds of game time
  };
  // A quarter of the way is done after 0.5 seconds, which leaves 1.5 seconds at normal speed. The
  // end is at 0.5 + 1.5 / scale, so scale 2 gives 1.25 and scale 0.5 gives 3.5.
  const Case cases[] = {{2, 1.25f}, {4, 0.875f}, {0.5f, 3.5f}, {1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Transform* t = Make();
    int completes = 0;
    Tween tw = LinearX(t, 2, 2).OnComplete([&] { ++completes; });
    Run(0.5f, kEighth);
    EXPECT_FLOAT_EQ(tw.ElapsedPercentage(), 0.25f);
    tw.SetTimeScale(c.scale);
    const float left = c.endsAt - 0.5f;
    // Half of the remaining time covers half of the remaining 75 percent: 0.25 + 0.375 = 0.625, or
    // x = 1.25 of 2.
    Run(left / 2, kEighth / 8);
    EXPECT_NEAR(tw.ElapsedPercentage(), 0.625f, 1e-3f);
    EXPECT_NEAR(t->position().x, 1.25f, 1e-3f);
    // Stops one small step before the expected end, then goes one beyond it, so completion is
    // pinned to that narrow window.
    Run(left / 2 - kEighth / 8, kEighth / 8);
    EXPECT_EQ(completes, 0);
    Run(kEighth / 4, kEighth / 8);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t->position().x, 2);
  }
}

TEST_F(TweenControl, OptionsChangedWhilePlayingTakeEffect) {
  Transform* t = Make();
  Tween tw = LinearX(t, 1, 1);
  Run(0.25f, kEighth);
  int updates = 0, completes = 0;
  tw.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Run(0.25f, kEighth);
  // Callbacks added midway see just the two steps that follow, not the ones already played.
  EXPECT_EQ(updates, 2);
  tw.SetUpdate(true);
  Time::SetTimeScale(0);
  Run(0.25f, kEighth);
  EXPECT_FLOAT_EQ(t->position().x, 0.75f);
  Time::SetTimeScale(1);
  // Back on game time at half speed, each quarter second adds 0.125: x goes from 0.75 to 0.875,
  // then to 1.
  tw.SetUpdate(false).SetTimeScale(0.5f);
  Run(0.25f, kEighth);
  EXPECT_FLOAT_EQ(t->position().x, 0.875f);
  Run(0.25f, kEighth);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(t->position().x, 1);
}

TEST_F(TweenControl, CompleteJumpsToTheEndKillStaysWhereItIs) {
  struct Case {
    const char* name;
    void (*stop)(const Tween&);
    bool atEnd;
    int completes;
  };
  const Case cases[] = {
      {"Complete", [](const Tween& t) { t.Complete(); }, true, 1},
      {"Kill(true)", [](const Tween& t) { t.Kill(true); }, true, 1},
      {"Kill()", [](const Tween& t) { t.Kill(); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make();
    Calls calls;
    Tween tw = calls.Watch(LinearX(t, 1, 1).SetLoops(2));
    Run(0.5f, kEighth);
    c.stop(tw);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FLOAT_EQ(t->position().x, c.atEnd ? 1 : 0.5f);
    EXPECT_EQ(calls.complete, c.completes);
    // Completing in the first of two loops still reports both loop ends, while a plain kill
    // reports none.
    EXPECT_EQ(calls.step, c.completes * 2);
    EXPECT_EQ(calls.kill, 1);
    // A stopped tween must neither move its target nor call the kill callback a second time.
    Run(1, kEighth);
    EXPECT_FLOAT_EQ(t->position().x, c.atEnd ? 1 : 0.5f);
    EXPECT_EQ(calls.kill, 1);
  }
}

TEST_F(TweenControl, CompletingATweenNotYetStartedRunsItsWholeLife) {
  Transform* t = Make();
  Calls calls;
  Tween tw = calls.Watch(Tween::MoveX(t, 4, 1).SetDelay(3));
  // No time is run in this test. Complete alone skips the three-second delay and fires the
  // callbacks in their normal order.
  tw.Complete();
  EXPECT_FLOAT_EQ(t->position().x, 4);
  EXPECT_EQ(calls.order, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

// A handle to a dead tween has to ignore every call, even if a newer tween took over its storage.
// Otherwise old.Kill() would stop fresh.
TEST_F(TweenControl, StaleHandlesAreInert) {
  Transform* t = Make();
  Tween old = Tween::MoveX(t, 1, 1);
  old.Kill();
  Tween fresh = Tween::MoveY(t, 1, 1);  // may reuse the same storage
  old.Kill();
  old.Complete();
  old.SetLoops(3).OnComplete([] { FAIL() << "a dead handle took a callback"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  // A default handle has never referred to a tween and follows the same rules as a dead one.
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.ElapsedPercentage(), 0);
  Run(1.1f);
  EXPECT_FLOAT_EQ(t->position().y, 1);
}

TEST_F(TweenControl, KillEveryTweenOfATarget) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Transform* a = Make("a");
    Transform* b = Make("b");
    float alpha = 1;
    Calls ofA, ofB;
    ofA.Watch(LinearX(a, 1, 1));
    ofA.Watch(Tween::Scale(a, 2.0f, 1));
    // A tween on a plain variable has no target of its own, so a is passed as the last argument to
    // let Kill(a) find it.
    ofA.Watch(Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1, a).SetEase(Ease::Linear));
    ofB.Watch(LinearX(b, 1, 1));
    // Inside a sequence a tween belongs to the sequence, not to its target.
    engine::Sequence s = Tween::Sequence().Append(Tween::MoveY(a, 1, 1));
    // Made by a callback of the kill: survives it.
    Tween follower;
    ofA.order.clear();
    // With complete set, OnComplete makes the follower and OnKill then finds it already there.
    // Without it, OnComplete is skipped and OnKill makes it. Either way there is one follower, and
    // this tween is not counted in ofA.
    Tween::MoveZ(a, 1, 1).OnComplete([&] { follower = Tween::MoveZ(a, 2, 1); }).OnKill([&] {
      if (!follower) follower = Tween::MoveZ(a, 2, 1);
    });
    Run(0.5f, kEighth);
    Tween::Kill(a, complete);
    EXPECT_EQ(ofA.kill, 3);
    EXPECT_EQ(ofA.complete, complete ? 3 : 0);
    EXPECT_FLOAT_EQ(a->position().x, complete ? 1 : 0.5f);
    // This value runs from 1 down to 0, so half a second leaves it at 0.5 and completing takes it
    // to 0.
    EXPECT_FLOAT_EQ(alpha, complete ? 0 : 0.5f);
    EXPECT_EQ(ofB.kill, 0);
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(follower.IsActive());
    EXPECT_EQ(Tween::Count(), 3);  // b's, the sequence, the follower
    // Also clears the sequence and the follower, so the count in the second pass starts from zero.
    Tween::KillAll();
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(ofB.kill, 1);
  }
}
