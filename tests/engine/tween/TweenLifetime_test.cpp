// Tweens against the lifetimes around them: destroyed targets, callbacks that
// change tweens while the update walks them, runtimes that come and go, and
// bad input.

#include <memory>
#include <string>

#include "TweenFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"

using engine::Ease;
using engine::GameObject;
using engine::Object;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using test::Calls;

// The fixture makes a new runtime for each test, so the tween counts checked below start at zero.
class TweenLifetime : public test::TweenTest {};

// Ties two tweens to one target, a built-in move and one with its own setter, destroys the target
// in several ways and expects both to be killed once without completing.
TEST_F(TweenLifetime, DestroyedTargetEndsTheTweenQuietly) {
  struct Case {
    const char* name;
    float delay;
    // A plain function pointer is enough because the lambdas capture nothing; they get both
    // transforms and use the one they need.
    void (*destroy)(Transform* target, Transform* parent);
    int writesAfter;  // a deferred destruction lets the next frame finish first
  };
  const Case cases[] = {
      {"at once", 0, [](Transform* t, Transform*) { Object::DestroyImmediate(t->gameObject()); }, 0},
      {"at the end of the frame", 0, [](Transform* t, Transform*) { Object::Destroy(t->gameObject()); }, 1},
      {"with its parent", 0, [](Transform*, Transform* p) { Object::DestroyImmediate(p->gameObject()); }, 0},
      {"during the delay", 5, [](Transform* t, Transform*) { Object::DestroyImmediate(t->gameObject()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* parent = Make("parent");
    // Turns false once the parent is gone, which tells the cleanup at the end of the loop whether
    // the case has already destroyed it.
    const engine::Ref<Transform> parentRef = parent;
    Transform* t = Make("t", parent);
    float value = 0;
    int writesAfter = 0;
    bool destroyed = false;
    Calls calls, ofSetter;
    // With a delay of 5 this move has not started when the target goes at 0.25 seconds. The tween
    // below has no delay, so it is running in each case.
    Tween move = calls.Watch(Tween::MoveX(t, 1, 1).SetDelay(c.delay));
    // The last argument ties this tween to the target. Its setter touches only local variables, so
    // nothing else would link it to the object.
    ofSetter.Watch(Tween::To(
        [&] { return value; },
        [&](float v) {
          value = v;
          if (destroyed) ++writesAfter;
        },
        1, 1, t));
    Run(0.25f);
    c.destroy(t, parent);
    // Raised after the destroying call, so the setter counts just the writes of later frames.
    destroyed = true;
    Run(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tween::Count(), 0);
    for (const Calls* k : {&calls, &ofSetter}) {
      EXPECT_EQ(k->kill, 1);
      EXPECT_EQ(k->complete, 0);
    }
    // Destroy waits for the end of the next frame, which still writes once. DestroyImmediate
    // allows no further write.
    EXPECT_EQ(writesAfter, c.writesAfter);
    if (parentRef) Object::DestroyImmediate(parentRef->gameObject());
  }
}

// Tweens with nothing to call back take a shorter path through the frame;
// it checks its target the same way.
TEST_F(TweenLifetime, PlainTweenOfADestroyedTargetIsDropped) {
  Transform* t = Make();
  Transform* other = Make("other");
  Tween lone = Tween::Move(t, {5, 5, 0}, 1);
  // A second tween without callbacks, to show that dropping its neighbour does not disturb it.
  Tween::Move(other, {5, 5, 0}, 1);
  Run(0.25f);
  Object::DestroyImmediate(t->gameObject());
  Run(0.25f);
  EXPECT_FALSE(lone.IsActive());
  EXPECT_EQ(Tween::Count(), 1);
  // Brings the total to 1.5 seconds, enough for the surviving one-second move to finish.
  Run(1);
  test::ExpectNear(other->position(), {5, 5, 0});
}

// The short path trusts the targets it found alive until some object goes;
// an object destroyed in the middle of a frame, by the callback of a tween
// stepped before or after it, must still stop it (ASan sees a late write).
TEST_F(TweenLifetime, PlainTweenOfATargetDestroyedMidFrameIsDropped) {
  struct Case {
    const char* name;
    bool killerFirst;  // the destroying tween steps before the plain one
    bool immediate;
  };
  const Case cases[] = {
      {"by a tween stepped before it", true, true},
      {"by a tween stepped after it", false, true},
      {"at the end of the frame", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* killerTarget = Make("killer");
    // Held as a reference that turns false on destruction, so the callback below can test it in
    // later frames.
    const engine::Ref<Transform> victim = Make("victim");
    Transform* bystander = Make("bystander");
    bool armed = false;
    // Wrapped in a lambda because the same tween is made at one of two places: the order of
    // creation decides whether it steps before or after the plain one.
    auto makeKiller = [&] {
      return Tween::MoveX(killerTarget, 9, 1).OnUpdate([&] {
        // Stays idle until armed, so the victim's tween is well under way first, and does nothing
        // once the victim is gone, so it is not destroyed twice.
        if (!armed || !victim) return;
        if (c.immediate)
          Object::DestroyImmediate(victim->gameObject());
        else
          Object::Destroy(victim->gameObject());
      });
    };
    Tween killer;
    if (c.killerFirst) killer = makeKiller();
    Tween lone = Tween::Move(victim.get(), {5, 5, 0}, 1);
    Tween::Move(bystander, {5, 5, 0}, 1);
    if (!c.killerFirst) killer = makeKiller();
    Run(0.25f);
    armed = true;
    Run(0.25f);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(lone.IsActive());
    // After 1.5 seconds in total the killer and the bystander have finished as well, so the count
    // must be zero.
    Run(1);
    test::ExpectNear(bystander->position(), {5, 5, 0});
    EXPECT_EQ(Tween::Count(), 0);
    // The cases share one runtime, so the objects left over are removed before the next one.
    Object::DestroyImmediate(killerTarget->gameObject());
    Object::DestroyImmediate(bystander->gameObject());
  }
}

// The first target dies at 0.25 seconds, halfway through its step. The joined step on the other
// one still runs its full second, and the sequence completes.
TEST_F(TweenLifetime, SequencePlaysOnWhenOneTargetDies) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Calls ofA, ofSeq;
  Sequence s = ofSeq.Watch(Tween::Sequence()
                               .Append(ofA.Watch(Tween::MoveX(a, 1, 0.5f)))
                               .Join(Tween::MoveX(b, 1, 1)));
  Run(0.25f);
  Object::DestroyImmediate(a->gameObject());
  Run(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(b->position().x, 1);
  EXPECT_EQ(ofSeq.complete, 1);
  EXPECT_EQ(ofA.complete, 0);
  // The orphaned step is told that it was killed, never that it completed.
  EXPECT_EQ(ofA.kill, 1);
}

// The blocks share one target and one runtime, and each must leave no tween behind for the next.
TEST_F(TweenLifetime, CallbacksMayChangeTweensDuringTheUpdate) {
  Transform* t = Make();
  {
    SCOPED_TRACE("a tween that kills itself stops at once");
    Calls calls;
    Tween self;
    // This OnUpdate takes the place of the one Watch set, so it has to count by itself. The handle
    // is declared first because the callback uses it after the assignment.
    self = calls.Watch(Tween::MoveX(t, 1, 1)).OnUpdate([&] {
      ++calls.update;
      self.Kill();
    });
    Run(0.5f);
    EXPECT_EQ(calls.update, 1);
    EXPECT_EQ(calls.kill, 1);
    EXPECT_EQ(calls.complete, 0);
  }
  {
    SCOPED_TRACE("a tween that completes itself completes once");
    Calls calls;
    Tween self;
    self = calls.Watch(Tween::MoveY(t, 2, 1)).OnUpdate([&] {
      ++calls.update;
      // Completing from inside an update jumps to the end value; the update in progress must not
      // complete the tween a second time.
      self.Complete();
    });
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->position().y, 2);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1);
  }
  {
    SCOPED_TRACE("a completion that starts the next tween");
    int legs = 0;
    // A std::function so that the callback can name itself. The first move goes to 0 and sets legs
    // to 1, the next goes to 1, then to 2; at legs 3 no new one starts, which leaves x at 2.
    std::function<void()> next = [&] {
      if (++legs < 3) Tween::MoveX(t, static_cast<float>(legs), 0.25f).OnComplete(next);
    };
    Tween::MoveX(t, 0, 0.25f).OnComplete(next);
    Run(1.5f);
    EXPECT_EQ(legs, 3);
    EXPECT_FLOAT_EQ(t->position().x, 2);
  }
  {
    SCOPED_TRACE("a tween that kills those before and after it");
    Calls before, after;
    Tween first = before.Watch(Tween::MoveX(t, 5, 1));
    Tween killer;
    Tween last = after.Watch(Tween::MoveZ(t, 5, 1));
    killer = Tween::MoveY(t, 5, 1).OnUpdate([&] {
      if (engine::Time::frameCount() < 3) return;
      first.Kill();
      last.Kill();
    });
    Run(2 / 60.0f);
    const int afterUpdates = after.update;
    Run(1 / 60.0f);
    // The later one got no update in the frame it was killed.
    EXPECT_EQ(after.update, afterUpdates);
    EXPECT_EQ(before.kill + after.kill, 2);
    killer.Kill();
  }
  {
    SCOPED_TRACE("a callback that destroys the target of a later tween");
    const engine::Ref<Transform> victim = Make("victim");
    Calls ofVictim;
    // Made before the victim's tween, so it steps first and destroys the victim in the very first
    // frame. That is why the victim's update count stays at 0.
    Tween::MoveX(t, 1, 1).OnUpdate([&] {
      if (victim) Object::DestroyImmediate(victim->gameObject());
    });
    ofVictim.Watch(Tween::MoveX(victim.get(), 1, 1));
    Run(0.1f);
    EXPECT_EQ(ofVictim.kill, 1);
    EXPECT_EQ(ofVictim.update, 0);
    // Ends the move on the shared target, which is still running, so the next block starts without
    // it.
    Tween::Kill(t);
  }
  {
    SCOPED_TRACE("a loop end that destroys its own target");
    Transform* own = Make("own");
    Calls calls;
    Tween tw = calls.Watch(Tween::MoveX(own, 1, 0.1f).SetLoops(5));
    // Replaces the step callback from Watch. The first of five loop ends destroys the target, so
    // the other four must not be reported.
    tw.OnStepComplete([&] {
      ++calls.step;
      Object::DestroyImmediate(own->gameObject());
    });
    Run(0.5f);
    EXPECT_EQ(calls.step, 1);
    EXPECT_EQ(calls.kill, 1);
    EXPECT_FALSE(tw.IsActive());
  }
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenLifetime, SequenceCallbacksMayEndTheirSequence) {
  Transform* t = Make();
  Calls calls;
  bool laterStepRan = false;
  // Declared ahead of the chain because the callback inside captures it by reference; it runs
  // later, once the assignment is done.
  Sequence s;
  s = calls.Watch(Tween::Sequence())
          .Append(Tween::MoveX(t, 1, 0.25f))
          .AppendCallback([&] { s.Kill(); })
          .Append(Tween::MoveY(t, 1, 0.25f).OnStart([&] { laterStepRan = true; }));
  Run(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(laterStepRan);
  EXPECT_EQ(calls.kill, 1);
  EXPECT_EQ(calls.complete, 0);

  // Minus one tells a callback that never ran apart from a true count of zero.
  int survivors = -1;
  Tween::MoveX(t, 5, 1);
  // KillAll is called from within a running sequence and must take that sequence along with the
  // unrelated move. The count is read at once, before the frame ends.
  Tween::Sequence().AppendInterval(0.1f).AppendCallback([&] {
    Tween::KillAll();
    survivors = Tween::Count();
  });
  Run(0.5f);
  EXPECT_EQ(survivors, 0);
}

TEST_F(TweenLifetime, ACallbackMayReplaceItselfWhileRunning) {
  Transform* t = Make();
  std::string seen;
  Tween tw = Tween::MoveX(t, 1, 0.1f).SetLoops(3);
  const std::string first = "first callback, long enough to live on the heap";
  // The copy of the string lives inside the callback, so reading it after the replacement works
  // only if the running callback is kept until it returns.
  tw.OnStepComplete([&, tw, first] {
    tw.OnStepComplete([&] { seen += "|second"; });
    seen += first;  // its captures must still be alive here
  });
  Run(0.5f);
  // Three loops end three times: the first end runs the old callback, the other two run the new
  // one.
  EXPECT_EQ(seen, first + "|second|second");
}

TEST_F(TweenLifetime, KillingATargetFromItsOwnCompletion) {
  Transform* t = Make();
  Calls a, b;
  a.Watch(Tween::MoveX(t, 1, 0.25f)).OnComplete([&] {
    ++a.complete;
    // Passing true completes the target's tweens before killing them. The second move jumps to its
    // end at 0.25 seconds, while the one already completing must not complete again.
    Tween::Kill(t, true);
  });
  b.Watch(Tween::MoveY(t, 1, 1));
  Run(0.5f);
  EXPECT_EQ(a.complete, 1);
  EXPECT_EQ(b.complete, 1);
  EXPECT_EQ(a.kill + b.kill, 2);
  // On its own this one-second move would be only partway at 0.5 seconds.
  EXPECT_FLOAT_EQ(t->position().y, 1);
}

// The kill arrives from the setter, in the middle of a step, so the update callback that would
// follow the write must not run.
TEST_F(TweenLifetime, ASetterThatKillsItsTween) {
  float v = 0;
  Tween tw;
  Calls calls;
  tw = calls.Watch(Tween::To([&] { return v; },
                             [&](float x) {
                               v = x;
                               tw.Kill();
                             },
                             1, 1));
  Run(0.5f);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(calls.kill, 1);
  EXPECT_EQ(calls.update, 0);
}

// A plain TEST, because the fixture would keep a runtime alive throughout, and here one must end
// before the next begins.
TEST(TweenRuntime, TweensDoNotOutliveTheirRuntime) {
  Tween old;
  bool oldRan = false;
  {
    engine::Runtime first;
    Transform* t = GameObject::Create("t")->transform();
    // Ten seconds long, so it is still playing when its runtime goes.
    old = Tween::MoveX(t, 1, 10).OnUpdate([&] { oldRan = true; });
    first.Step(0.1f);
    EXPECT_TRUE(oldRan);
    EXPECT_EQ(Tween::Count(), 1);
  }
  EXPECT_EQ(Tween::Count(), 0);
  EXPECT_FALSE(old.IsActive());
  engine::Runtime second;
  Transform* t = GameObject::Create("t")->transform();
  Tween fresh = Tween::MoveX(t, 2, 0.5f).SetEase(Ease::Linear);
  // Cleared so that only a tween surviving from the first runtime could set it again.
  oldRan = false;
  for (int i = 0; i < 5; ++i) second.Step(0.125f);
  EXPECT_FALSE(oldRan);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FLOAT_EQ(t->position().x, 2);
}

// The first call comes before any runtime exists; the rest run under one.
TEST(TweenRuntime, BadInputLogsAndGivesAnInertHandle) {
  engine::LogCapture log;
  float v = 0;
  Tween noRuntime = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
  EXPECT_FALSE(noRuntime.IsActive());
  EXPECT_TRUE(log.Contains("no engine runtime"));

  engine::Runtime rt;
  // Chained setters on an inert handle must do nothing, so callers need not check the handle
  // first.
  Tween noTarget = Tween::Move(nullptr, {1, 1, 0}, 1).SetEase(Ease::InBack).SetLoops(2).OnComplete([] {});
  EXPECT_FALSE(noTarget.IsActive());
  EXPECT_TRUE(log.Contains("target is null"));
  Tween noSetter = Tween::To([&] { return v; }, nullptr, 1, 1);
  EXPECT_FALSE(noSetter.IsActive());
  EXPECT_TRUE(log.Contains("getter or setter is empty"));

  Transform* t = GameObject::Create("t")->transform();
  Calls calls;
  // A negative duration is logged but not refused: the next step puts x at 3 and completes the
  // tween.
  calls.Watch(Tween::MoveX(t, 3, -1));
  EXPECT_TRUE(log.Contains("duration -1 is not valid"));
  rt.Step(0.1f);
  EXPECT_EQ(calls.complete, 1);
  EXPECT_FLOAT_EQ(t->position().x, 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
