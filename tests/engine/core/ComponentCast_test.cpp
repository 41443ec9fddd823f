#include <gtest/gtest.h>

#include <vector>

#include "Probe.hpp"

// Lookups remember, per component class and asked type, where the type sits.
// The remembered answer must be dynamic_cast's for every class, including a
// second base at an offset and a type a class does not have, however the
// classes are met in turn.
namespace {

struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};
struct Base : engine::Component {
  int base = 1;
};
struct Derived final : Base {
  int derived = 2;
};
struct Marked final : engine::Component, Marker {
  double padding = 0;  // puts Marker at an offset of its own
};
struct Plain final : engine::Component {};

}  // namespace

class ComponentCastTest : public test::EngineTest {};

TEST_F(ComponentCastTest, RememberedAnswersAreTheLanguagesForEveryClassAndType) {
  auto* go = engine::GameObject::Create("holder");
  std::vector<engine::Component*> all{go->AddComponent<Plain>(), go->AddComponent<Marked>(), go->AddComponent<Derived>(),
                                      go->AddComponent<Base>(), go->AddComponent<Marked>()};
  for (int round = 0; round < 2; ++round) {  // the first round asks the language, the second remembers
    for (engine::Component* c : all) {
      EXPECT_EQ(engine::ComponentCast<Base>(c), dynamic_cast<Base*>(c)) << round;
      EXPECT_EQ(engine::ComponentCast<Derived>(c), dynamic_cast<Derived*>(c)) << round;
      EXPECT_EQ(engine::ComponentCast<Marker>(c), dynamic_cast<Marker*>(c)) << round;
      EXPECT_EQ(engine::ComponentCast<const Plain>(c), dynamic_cast<const Plain*>(c)) << round;
      EXPECT_EQ(engine::ComponentCast<engine::Component>(c), c) << round;
    }
  }
  Marker* marker = go->GetComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->mark, 7);
  EXPECT_EQ(go->GetComponents<Base>().size(), 2u) << "a Derived and a Base";
  EXPECT_EQ(go->GetComponents<Marker>().size(), 2u);
  // Lookups pass over the transform unless it is what is asked for.
  EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
  EXPECT_EQ(go->GetComponent<engine::Component>(), go->transform());
  EXPECT_EQ(go->GetComponents<engine::Component>().size(), 6u);
  EXPECT_EQ(go->GetComponentsInChildren<engine::Transform>().size(), 1u);

  // A copy of the object (a fresh component of each class) gets the same answers.
  auto* copy = engine::Instantiate(go);
  EXPECT_EQ(copy->GetComponents<Marker>().size(), 2u);
  EXPECT_EQ(copy->GetComponent<Derived>()->derived, 2);
}
