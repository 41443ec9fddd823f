/*
 * Checks when coroutines resume and what ends them. Each test starts coroutines on a Probe
 * component and steps the runtime in frames of 1/60 second, so waits in seconds turn into frame
 * counts. The coroutines report through pointers to the test's locals, which therefore have to
 * outlive the last frame that can resume them.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"

using engine::Coroutine;
using engine::GameObject;
using engine::Time;

namespace {

Coroutine Steps(std::vector<double>* marks) {
  marks->push_back(Time::time());
  co_await engine::WaitForSeconds{0.5f};
  marks->push_back(Time::time());
  co_await engine::NextFrame{};
  marks->push_back(Time::time());
}

Coroutine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

Coroutine Inner(int* done) {
  co_await engine::WaitForSeconds{0.2f};
  ++*done;
}

// Waits on the handle of a second coroutine, then notes whether that one had already finished its
// work.
Coroutine Outer(engine::Component* owner, int* done, bool* after) {
  co_await owner->StartCoroutine(Inner(done));
  *after = *done == 1;
}

}  // namespace

class CoroutineTest : public test::EngineTest {
 protected:
  test::Probe* owner = GameObject::Create("owner")->AddComponent<test::Probe>();
};

TEST_F(CoroutineTest, WaitsForGameTime) {
  std::vector<double> marks;
  owner->StartCoroutine(Steps(&marks));
  ASSERT_EQ(marks.size(), 1u);  // runs at once to its first wait
  // 29 frames are about 0.483 seconds, short of the 0.5 waited for; the 30th reaches it.
  Frame(29);
  EXPECT_EQ(marks.size(), 1u);
  Frame(1);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[1], 0.5, 1e-6);
  Frame(1);
  EXPECT_EQ(marks.size(), 3u);
}

TEST_F(CoroutineTest, ScaledAndRealTime) {
  Time::SetTimeScale(0.5f);
  bool game = false, real = false;
  // State is passed as a parameter and not captured: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, a temporary that is gone before the first
  // resume.
  owner->StartCoroutine([](bool* g) -> Coroutine { co_await engine::WaitForSeconds{1}; *g = true; }(&game));
  owner->StartCoroutine([](bool* r) -> Coroutine { co_await engine::WaitForSecondsRealtime{1}; *r = true; }(&real));
  // At half scale, 60 frames are one real second but only 0.5 of game time; the next 60 bring game
  // time to 1.
  Frame(60);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Frame(60);
  EXPECT_TRUE(game);
  Time::SetTimeScale(1);
}

TEST_F(CoroutineTest, StopByHandleAndOnDeactivateOrDestroy) {
  int ticks = 0;
  auto handle = owner->StartCoroutine(Forever(&ticks));
  Frame(3);
  // One tick at once on starting, then one in each of three frames.
  EXPECT_EQ(ticks, 4);
  owner->StopCoroutine(handle);
  Frame(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(handle.Running());

  ticks = 0;
  owner->StartCoroutine(Forever(&ticks));
  owner->gameObject()->SetActive(false);
  Frame(3);
  // Only the immediate tick happened, as deactivating the object ended the coroutine before a
  // frame could resume it.
  EXPECT_EQ(ticks, 1);
  engine::LogCapture log;
  // Starting on an inactive object yields a handle that tests false, and logs a warning.
  EXPECT_FALSE(owner->StartCoroutine(Forever(&ticks)));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  owner->gameObject()->SetActive(true);
  ticks = 0;
  owner->StartCoroutine(Forever(&ticks));
  engine::Object::Destroy(owner->gameObject());
  Frame(3);
  EXPECT_EQ(ticks, 2);  // the frame of the destroy still runs it
  EXPECT_EQ(runtime.CoroutineCount(), 0u);
}

TEST_F(CoroutineTest, ConditionsEndOfFrameAndNesting) {
  int counter = 0;
  bool until = false, whileDone = false;
  owner->StartCoroutine([](int* c, bool* u) -> Coroutine {
    const engine::WaitUntil reached{[c] { return *c >= 3; }};
    co_await reached;
    *u = true;
  }(&counter, &until));
  owner->StartCoroutine([](int* c, bool* w) -> Coroutine {
    const engine::WaitWhile below{[c] { return *c < 2; }};
    co_await below;
    *w = true;
  }(&counter, &whileDone));
  // The counter rises before each frame, so `below` lets go at 2 and `reached` at 3.
  for (int i = 0; i < 3; ++i) {
    ++counter;
    Frame();
  }
  EXPECT_TRUE(until);
  EXPECT_TRUE(whileDone);

  int done = 0;
  bool after = false;
  owner->StartCoroutine(Outer(owner, &done, &after));
  // 15 frames are 0.25 seconds, past the inner wait of 0.2.
  Frame(15);
  EXPECT_TRUE(after);

  std::vector<std::string> order;
  owner->onUpdate = [&](test::Probe&) { order.push_back("update"); };
  owner->StartCoroutine([](std::vector<std::string>* o) -> Coroutine {
    co_await engine::WaitForEndOfFrame{};
    o->push_back("end");
  }(&order));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"update", "end"}));
}

TEST_F(CoroutineTest, DelayedCallDiesWithItsOwner) {
  int calls = 0;
  owner->Invoke([&] { ++calls; }, 0.5f);
  Frame(31);
  EXPECT_EQ(calls, 1);
  owner->Invoke([&] { ++calls; }, 0.5f);
  engine::Object::Destroy(owner->gameObject());
  // The second call would have been due after about 30 frames, so 40 show that it was dropped with
  // its owner.
  Frame(40);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineTest, WaitsForAsyncOperation) {
  // Shared with the coroutine, whose own copy of the pointer keeps the operation alive while it
  // waits.
  auto op = std::make_shared<engine::AsyncOperation>();
  bool finished = false;
  owner->StartCoroutine([](std::shared_ptr<engine::AsyncOperation> o, bool* f) -> Coroutine {
    co_await o;
    *f = true;
  }(op, &finished));
  Frame(5);
  EXPECT_FALSE(finished);
  op->Finish();
  Frame();
  EXPECT_TRUE(finished);
}
