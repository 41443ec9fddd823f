#include <gtest/gtest.h>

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
  EXPECT_TRUE(NearlyEqual(child->transform()->position(), {10, 2, 1}));
  child->transform()->SetPosition({4, 4, 3});
  EXPECT_TRUE(NearlyEqual(child->transform()->position(), {4, 4, 3}));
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
  EXPECT_TRUE(NearlyEqual(item->transform()->lossyScale(), {1, 1, 1}));
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-3, 0, 0});
  item->transform()->SetParent(other->transform(), false);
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
  p->transform()->GetChild(0)->SetSiblingIndex(99);
  EXPECT_EQ(names(), "cba");
}

TEST_F(TransformTest, RefusesCycles) {
  engine::LogCapture log;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
