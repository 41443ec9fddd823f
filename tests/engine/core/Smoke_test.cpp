/*
 * Steps a runtime by 16 ms with one active object.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.hpp"
TEST(Smoke, Builds) { engine::Runtime rt; auto* go = engine::GameObject::Create("a"); EXPECT_TRUE(go->activeInHierarchy()); rt.Step(0.016f); }
