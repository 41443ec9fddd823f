/*
 * Checks the order and timing of component callbacks, and how destruction, activation and lookups
 * behave around them. Probe components write their callbacks to the shared Journal and run hooks
 * set by the test, while Frame steps the runtime. Adding a component to an active object wakes it
 * at once, but Start and Update wait for a frame. After a destroy, tests ask a Ref, because a raw
 * pointer to the object may dangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Probe.hpp"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using test::Journal;
using test::Probe;

class Lifecycle : public test::EngineTest {};

TEST_F(Lifecycle, CallbacksRunInOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // Awake and OnEnable have run by the time AddComponent returns; Start is still missing because
  // no frame has passed.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  Frame();
  EXPECT_EQ(Journal().back(), "p:Start");
  // Deactivating first means OnDisable comes from here, so the destroy adds only OnDestroy to the
  // journal.
  go->SetActive(false);
  Object::Destroy(go);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdate) {
  auto* p = GameObject::Create("a")->AddComponent<Probe>();
  // Starts at -1 so that a Start that did not run differs from one that ran before any update,
  // which gives 0.
  int updatesAtStart = -1;
  p->onStart = [&](Probe& self) { updatesAtStart = self.updates; };
  Frame(3);
  EXPECT_EQ(updatesAtStart, 0);
  EXPECT_EQ(p->updates, 3);
  // Switching the component off and on again must not bring a second Start.
  p->SetEnabled(false);
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p:Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* p = child->AddComponent<Probe>();
  Frame();
  // A component under an inactive parent gets no callback at all, not even Awake, although its own
  // object is active.
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Activating the parent delivers the held-back Awake and OnEnable before SetActive returns.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  Frame();
  EXPECT_EQ(p->updates, 1);
  // Deactivating the parent disables the child's component but not itself.
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Journal().back(), "p:OnDisable");
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  auto* spawner = GameObject::Create("spawner")->AddComponent<Probe>();
  Probe* spawned = nullptr;
  spawner->onUpdate = [&](Probe& self) {
    // Spawns only once; without this guard the second frame would replace `spawned` with a new
    // object whose count is still 0.
    if (spawned) return;
    spawned = GameObject::Create("spawned")->AddComponent<Probe>();
    spawned->tag = "s";
    (void)self;
  };
  Frame();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->updates, 0);
  Frame();
  EXPECT_EQ(spawned->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadNull) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  Ref<GameObject> goRef = go;
  Ref<Probe> probeRef = p;
  Object::Destroy(go);
  EXPECT_TRUE(goRef);  // still alive until the end of the frame
  Frame();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(goRef.get(), nullptr);
}

TEST_F(Lifecycle, DestroyTakesChildrenAndNewObjectsNeverReviveOldHandles) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>()->tag = "c";
  Ref<GameObject> childRef = child;
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  // Destroying the parent reaches the child within the same call, with no frame in between.
  EXPECT_EQ(Journal().back(), "c:OnDestroy");
  // Slots are reused; the old handle must stay null.
  for (int i = 0; i < 10; ++i) GameObject::Create("filler");
  EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, DestroyFromAnotherObjectsCallback) {
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>()->tag = "v";
  Ref<GameObject> victimRef = victim;
  auto* killer = GameObject::Create("killer")->AddComponent<Probe>();
  killer->tag = "k";
  // The victim dies while the frame's updates are running. The Ref guards the second frame, when
  // there is nothing left to destroy, and two killer updates show that the loop carried on.
  killer->onUpdate = [&](Probe&) {
    if (victimRef) Object::DestroyImmediate(victimRef.get());
  };
  Frame(2);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(killer->updates, 2);
}

TEST_F(Lifecycle, DestroyDuringOwnCallbacks) {
  auto* p = GameObject::Create("self")->AddComponent<Probe>();
  // The object destroys itself from its own Start in the first frame; the second frame must then
  // run without it.
  p->onStart = [](Probe& self) { Object::DestroyImmediate(self.gameObject()); };
  Ref<Probe> ref = p;
  Frame(2);
  EXPECT_FALSE(ref);
  auto* q = GameObject::Create("awake-destroy")->AddComponent<Probe>();
  (void)q;
  auto* r = GameObject::Create("r");
  auto* rp = r->AddComponent<Probe>();
  rp->onDestroy = [](Probe& self) {
    // Destroying more during OnDestroy is fine; it is flushed in the same frame.
    (void)self;
    Object::Destroy(GameObject::Create("late"));
  };
  Object::Destroy(r);
  Frame();
  EXPECT_EQ(GameObject::Find("late"), nullptr);
}

TEST_F(Lifecycle, GetComponentFamily) {
  // Marker is not a component. Lookups can still ask for it, because a component class derives
  // from it.
  struct Marker {
    virtual ~Marker() = default;
  };
  struct Marked : engine::Component, Marker {};
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  leaf->AddComponent<Marked>();
  mid->AddComponent<Marked>();
  // Turning off `mid` also hides `leaf` below it, so both Marked components drop out of lookups
  // unless inactive objects are asked for by passing true.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_NE(leaf->GetComponentInParent<Marked>(true), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marked>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Marked>(true), nullptr);
  mid->SetActive(true);
  EXPECT_EQ(engine::FindObjectsOfType<Marked>().size(), 2u);
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
}

namespace {
// Each notes the frame callback it replaces; where it is replaced (a base,
// privately, publicly) must not hide it from the frame loops.
struct Counted : engine::Component {
  // Raised by whichever callback the derived struct replaces, so one field serves all four cases.
  int calls = 0;
};
struct UpdatesProtected : Counted {
 protected:
  void Update() override { ++calls; }
};
// Replaces nothing itself; its Update comes from the base and must still be found.
struct InheritsUpdate final : UpdatesProtected {};
struct LatePrivately final : Counted {
 private:
  void LateUpdate() override { ++calls; }
};
struct StartsPublicly final : Counted {
  void Start() override { ++calls; }
};
}  // namespace

TEST_F(Lifecycle, FrameCallbacksRunWhereverTheyAreReplaced) {
  auto* go = GameObject::Create("go");
  struct Case {
    const char* name;
    Counted* component;
    int callsIn3Frames;
  };
  // All four are added before the first frame, so none misses one: per-frame callbacks reach 3,
  // while Start stays at 1.
  const std::vector<Case> cases = {
      {"protected Update", go->AddComponent<UpdatesProtected>(), 3},
      {"Update from a base", go->AddComponent<InheritsUpdate>(), 3},
      {"private LateUpdate", go->AddComponent<LatePrivately>(), 3},
      {"public Start", go->AddComponent<StartsPublicly>(), 1},
  };
  Frame(3);
  for (const Case& c : cases) EXPECT_EQ(c.component->calls, c.callsIn3Frames) << c.name;
}
