/*
 * Checks the arithmetic of parent and child placement, the order of siblings, and the world
 * placement each transform caches. The first tests compare against values worked out by hand. The
 * cache test instead builds a Tree, reads every placement so that the caches are filled, applies
 * one change and compares each cached result with FreshChain, which multiplies the local
 * placements again from the root down. SameBits makes that comparison exact, so a stale or
 * differently ordered calculation shows up even when the numbers are close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Probe.hpp"

using engine::GameObject;
using engine::NearlyEqual;
using engine::Vec3;

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, WorldAndLocalThroughRotatedScaledParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 1});
  parent->transform()->SetLocalRotation(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
  // 2), and the parent's (10, 0, 1) makes it (10, 2, 1).
  EXPECT_TRUE(NearlyEqual(child->transform()->position(), {10, 2, 1}));
  child->transform()->SetPosition({4, 4, 3});
  EXPECT_TRUE(NearlyEqual(child->transform()->position(), {4, 4, 3}));
  // Going backwards, (4, 4, 3) less the parent's position is (-6, 4, 2); turning by -90 degrees
  // gives (4, 6) and halving gives the local position (2, 3, 2).
  EXPECT_TRUE(NearlyEqual(parent->transform()->InverseTransformPoint({4, 4, 3}), child->transform()->localPosition()));
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrNot) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({5, 5, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  GameObject* item = GameObject::Create("item");
  item->transform()->SetLocalPosition({1, 1, 0});
  item->transform()->SetParent(a->transform(), true);
  EXPECT_TRUE(NearlyEqual(item->transform()->position(), {1, 1, 0}));
  // Under a parent of scale 2, the item's local scale has to become 0.5 for its world scale to
  // stay 1.
  EXPECT_TRUE(NearlyEqual(item->transform()->lossyScale(), {1, 1, 1}));
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-3, 0, 0});
  item->transform()->SetParent(other->transform(), false);
  // The first reparenting made the local position (1 - 5) / 2 = -2 on both axes. The second keeps
  // that number, so the item moves in the world.
  EXPECT_TRUE(NearlyEqual(item->transform()->localPosition(), {-2, -2, 0}));
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, p->transform());
  auto names = [&] {
    std::string s;
    for (int i = 0; i < p->transform()->childCount(); ++i) s += p->transform()->GetChild(i)->gameObject()->name();
    return s;
  };
  p->transform()->GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(names(), "cab");
  p->transform()->GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(names(), "abc");
  p->transform()->GetChild(2)->SetSiblingIndex(1);
  EXPECT_EQ(names(), "acb");
  // An index past the end is clamped to the last place: "a" leaves the front of "acb", giving
  // "cba".
  p->transform()->GetChild(0)->SetSiblingIndex(99);
  EXPECT_EQ(names(), "cba");
}

TEST_F(TransformTest, RefusesCycles) {
  engine::LogCapture log;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  // b is already a child of a, so accepting this would make the parent chain endless. The call is
  // refused with one error and the tree stays as it was.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

namespace {

using engine::Placement;
using engine::Transform;

// The world placement as the parent chain gives it, computed from scratch
// in the same order as the cached one, so the two match bit for bit.
Placement FreshChain(const Transform* t) {
  // The transform passed in must not be null, because the chain needs at least one entry for
  // back(). Parents are collected from leaf to root, then combined from the last entry to the
  // first; a root has a chain of one and skips the loop.
  std::vector<const Transform*> chain;
  for (; t; t = t->parent()) chain.push_back(t);
  Placement p = chain.back()->LocalPlacement();
  for (std::size_t i = chain.size() - 1; i-- > 0;) p = p.Then(chain[i]->LocalPlacement());
  return p;
}

// Comparing bytes tells -0 from 0, which == treats as equal.
bool SameBits(const Placement& x, const Placement& y) { return std::memcmp(&x, &y, sizeof(Placement)) == 0; }

// Adds an object before its children, depth first. The pointers do not own anything, so they are
// stale once an object in the list is destroyed.
void EveryObject(const GameObject* go, std::vector<const GameObject*>& out) {
  out.push_back(go);
  for (const auto& child : go->children()) EveryObject(child.get(), out);
}

// root -> mid -> leaf, root -> side, and a separate turned root `other`.
struct Tree {
  GameObject* root = GameObject::Create("root");
  // Members are initialised in the order they are declared, so each parent exists before the child
  // that names it.
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  GameObject* side = GameObject::Create("side", root->transform());
  GameObject* other = GameObject::Create("other");
  Tree() {
    root->transform()->SetLocalPosition({3, -2, 1});
    root->transform()->SetLocalRotation(30);
    mid->transform()->SetLocalPosition({1, 2, 0.5f});
    mid->transform()->SetLocalScale({1.5f, 0.5f, 1});
    leaf->transform()->SetLocalPosition({-1, 0.25f, 0});
    leaf->transform()->SetLocalRotation(-70);
    side->transform()->SetLocalPosition({0.5f, 0.5f, 0});
    other->transform()->SetLocalPosition({-4, 7, 2});
    other->transform()->SetLocalRotation(135);
    other->transform()->SetLocalScale({2, 3, 1});
  }
};

}  // namespace

// Every object's cached placement is read, the tree changed, and every
// object still in the scene compared with its chain worked out afresh.
TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChange) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  const std::vector<Case> cases = {
      {"move the root", [](Tree& t) { t.root->transform()->SetLocalPosition({-6, 1, 0}); }},
      {"turn the root", [](Tree& t) { t.root->transform()->Rotate(15); }},
      {"scale the root", [](Tree& t) { t.root->transform()->SetLocalScale({2, -1, 1}); }},
      {"turn the middle in depth", [](Tree& t) { t.mid->transform()->SetLocalEulerAngles({0, 0, 45}); }},
      {"world position of the middle", [](Tree& t) { t.mid->transform()->SetPosition({9, 9, 9}); }},
      {"world angles of the leaf", [](Tree& t) { t.leaf->transform()->SetEulerAngles({0, 0, 200}); }},
      {"translate the middle", [](Tree& t) { t.mid->transform()->Translate({1, 1, 0}); }},
      {"middle then root, leaf read in between",
       [](Tree& t) {
         // Only mid is read between the two changes, so its placement may be up to date while
         // leaf's is not. The root's turn must still reach both.
         t.mid->transform()->SetLocalPosition({4, 0, 0});
         (void)t.mid->transform()->WorldPlacement();
         t.root->transform()->SetLocalRotation(-90);
       }},
      {"reparent keeping the world placement", [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), true); }},
      {"reparent keeping the local placement", [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), false); }},
      {"reparent then move the old parent",
       [](Tree& t) {
         // After the move, mid must follow its new parent and take nothing from the old one.
         t.mid->transform()->SetParent(t.other->transform(), false);
         t.root->transform()->SetLocalPosition({0, 0, 0});
       }},
      {"make the middle a root", [](Tree& t) { t.mid->transform()->SetParent(nullptr, false); }},
      {"make the root a child", [](Tree& t) { t.root->transform()->SetParent(t.other->transform(), false); }},
      {"sibling order", [](Tree& t) { t.side->transform()->SetAsFirstSibling(); }},
      {"destroy the middle", [](Tree& t) { engine::Object::DestroyImmediate(t.mid); }},
      {"destroy the root after moving the leaf out",
       [](Tree& t) {
         // The leaf has to leave first, otherwise it would be destroyed along with the root
         // instead of surviving under the other tree.
         t.leaf->transform()->SetParent(t.other->transform(), false);
         engine::Object::DestroyImmediate(t.root);
       }},
      {"copy the middle under another parent", [](Tree& t) { engine::Instantiate(t.mid, t.other->transform(), false); }},
      {"copy the middle keeping its world placement",
       [](Tree& t) { engine::Instantiate(t.mid, t.other->transform(), true); }},
      {"copy the middle to a given place", [](Tree& t) { engine::Instantiate(t.mid, Vec3{1, 2, 3}, 60, t.leaf->transform()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    std::vector<const GameObject*> all;
    for (const auto& root : runtime.activeScene()->roots()) EveryObject(root.get(), all);
    // Reading fills the caches before the change; without it, a change that failed to refresh a
    // cached value could go unnoticed.
    for (const GameObject* go : all) (void)go->transform()->WorldPlacement();
    c.change(tree);
    // The list is gathered again because the change may have destroyed objects in it or added
    // copies.
    all.clear();
    for (const auto& root : runtime.activeScene()->roots()) EveryObject(root.get(), all);
    for (const GameObject* go : all)
      EXPECT_TRUE(SameBits(go->transform()->WorldPlacement(), FreshChain(go->transform()))) << go->name();
    // Destroying a root alters the scene's own list, so the loop runs over a separate list of
    // pointers. An empty scene lets the next case start with only its own tree.
    std::vector<GameObject*> roots;
    for (const auto& root : runtime.activeScene()->roots()) roots.push_back(root.get());
    for (GameObject* root : roots) engine::Object::DestroyImmediate(root);
  }
}

// Only a value that is the same bit for bit is skipped: -0 is stored, so
// what is drawn from it stays what it always was.
TEST_F(TransformTest, NegativeZeroIsANewValue) {
  Transform* t = GameObject::Create("t")->transform();
  (void)t->WorldPlacement();
  // 0 and -0 are equal under ==, so a setter that used it to skip unchanged values would lose the
  // sign here.
  t->SetLocalPosition({-0.0f, 0, 0});
  t->SetLocalRotation(-0.0f);
  EXPECT_TRUE(std::signbit(t->localPosition().x));
  EXPECT_TRUE(std::signbit(t->localRotation()));
  EXPECT_TRUE(std::signbit(t->WorldPlacement().tx));
}
