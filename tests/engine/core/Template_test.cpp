/*
 * Checks what a copied object tree shares with its source and what it gets anew, for a live object
 * and for a template built on demand. Holder has a field for each kind of link a copy must handle
 * and counts its own Awake calls, so comparing source and copy shows which links were redirected
 * and which object woke.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/Templates.hpp"

using engine::GameObject;
using engine::Ref;

namespace {

struct Asset {
  int value = 7;
};

// Holds references inside and outside its template, and a shared data asset.
class Holder : public engine::Component {
 public:
  Ref<engine::Transform> inner;
  Ref<Holder> innerComponent;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  const Asset* asset = nullptr;
  engine::Event<> changed;
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

}  // namespace

class TemplateTest : public test::EngineTest {};

TEST_F(TemplateTest, CopyRedirectsInnerReferencesAndKeepsOuterOnes) {
  static const Asset asset;
  GameObject* outside = GameObject::Create("outside");
  GameObject* original = GameObject::Create("basket");
  GameObject* mask = GameObject::Create("mask", original->transform());
  auto* holder = original->AddComponent<Holder>();
  auto* maskHolder = mask->AddComponent<Holder>();
  holder->inner = mask->transform();
  holder->innerComponent = maskHolder;
  holder->outside = outside;
  // One inner and one outer reference in the same list show that each element is redirected or
  // kept by itself.
  holder->list = {Ref<GameObject>(mask), Ref<GameObject>(outside)};
  holder->asset = &asset;
  holder->changed.Add(nullptr, [] {});

  GameObject* copy = engine::Instantiate(original, {3, 4, 0}, 0);
  auto* copied = copy->GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->name(), "basket(Clone)");
  EXPECT_EQ(copied->inner.get(), copy->transform()->GetChild(0));
  EXPECT_EQ(copied->innerComponent.get(), copy->transform()->GetChild(0)->gameObject()->GetComponent<Holder>());
  EXPECT_EQ(copied->outside.get(), outside);
  EXPECT_EQ(copied->list[0].get(), copy->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(copied->list[1].get(), outside);
  EXPECT_EQ(copied->asset, &asset);
  EXPECT_FALSE(copied->changed.HasHandlers());
  // The counter is copied too: an original that woke once gives the copy 1, and its own Awake
  // makes that 2.
  EXPECT_EQ(copied->awakes, holder->awakes + 1);  // fields are copied, then the copy wakes
  EXPECT_TRUE(engine::NearlyEqual(copy->transform()->position(), {3, 4, 0}));
  // The original is untouched.
  EXPECT_EQ(holder->inner.get(), mask->transform());
}

TEST_F(TemplateTest, RegisteredTemplatesNeverRunAndCopiesDo) {
  int built = 0;
  engine::Templates::Register("Prefabs/Thing", [&](GameObject& root) {
    ++built;
    root.AddComponent<Holder>();
    GameObject::Create("part", root.transform())->AddComponent<Holder>();
  });
  GameObject* t = engine::Templates::Load("Prefabs/Thing");
  ASSERT_NE(t, nullptr);
  // A second Load returns the same object, so the builder ran only once.
  EXPECT_EQ(engine::Templates::Load("Prefabs/Thing"), t);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(t->GetComponent<Holder>()->awakes, 0);
  EXPECT_EQ(GameObject::Find("Thing"), nullptr);
  GameObject* parent = GameObject::Create("parent");
  GameObject* copy = engine::Instantiate(t, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->GetComponentsInChildren<Holder>().size(), 2u);
  // The template's count of 0 is copied, so 1 means the copy woke exactly once.
  EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 1);

  engine::LogCapture log;
  EXPECT_EQ(engine::Templates::Load("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/Missing"));
  // The builder captures the local counter by reference, so it must not run after this test
  // returns.
  engine::Templates::Clear();
}
