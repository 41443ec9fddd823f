#include <gtest/gtest.h>

#include "Probe.hpp"

using engine::Event;

namespace {

struct Listener {
  std::vector<int>* log;
  int id;
  void On(int v) { log->push_back(id * 100 + v); }
};

std::vector<int> freeCalls;
void FreeHandler(int v) { freeCalls.push_back(v); }

struct Hub {
  static inline Event<int> ClassWide;
};

}  // namespace

TEST(EventTest, IdentityAddTwiceRemoveOnce) {
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  Event<int> ev;
  EXPECT_FALSE(ev.HasHandlers());
  ev.Add<&Listener::On>(&a);
  ev.Add<&Listener::On>(&a);
  ev.Add<&Listener::On>(&b);
  ev.Remove<&Listener::On>(&a);
  ev(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205}));
  ev.Remove<&Listener::On>(&b);
  ev.Remove<&Listener::On>(&b);  // removing what is not there does nothing
  EXPECT_EQ(ev.Count(), 1);

  freeCalls.clear();
  Hub::ClassWide.Add(&FreeHandler);
  Hub::ClassWide.Add(&FreeHandler);
  Hub::ClassWide.Remove(&FreeHandler);
  Hub::ClassWide(3);
  EXPECT_EQ(freeCalls, (std::vector<int>{3}));
  Hub::ClassWide.Clear();
}

TEST(EventTest, RaisingWhileHandlersAddOrRemove) {
  Event<> ev;
  std::vector<std::string> calls;
  int keyA = 0, keyB = 0, keyC = 0;
  ev.Add(&keyA, [&] {
    calls.push_back("a");
    ev.Remove(&keyA);                               // removes itself
    ev.Remove(&keyB);                               // and the next one
    ev.Add(&keyC, [&] { calls.push_back("c"); });  // waits for the next raise
  });
  ev.Add(&keyB, [&] { calls.push_back("b"); });
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(EventTest, HandlersOfDestroyedObjectsAreSkipped) {
  engine::Runtime rt;
  // Counts outside the object too, so a call into the dead one shows
  // without a sanitizer.
  class Counter : public engine::Component {
   public:
    int hits = 0;
    int* calls = nullptr;
    void Hit() {
      ++hits;
      ++*calls;
    }
  };
  int calls = 0;
  Event<> ev;
  auto* go = engine::GameObject::Create("c");
  auto* counter = go->AddComponent<Counter>();
  counter->calls = &calls;
  ev.Add<&Counter::Hit>(counter);
  ev();
  EXPECT_EQ(counter->hits, 1);
  engine::Object::DestroyImmediate(go);
  ev();  // must not touch freed memory (ASan)
  EXPECT_EQ(calls, 1);
}
