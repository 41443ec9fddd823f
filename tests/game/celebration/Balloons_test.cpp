/*
 * Sets up a balloon spawner in an otherwise bare scene and follows one balloon as it rises and is
 * popped by a click. The camera and the template have to be in place before the first frame, when
 * the spawner starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.hpp"
#include "engine/input/PointerEventData.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/celebration/Baloons.hpp"
#include "game/framework/SceneKit.hpp"
#include "support/GameFixture.hpp"

using namespace Supermarket_Game;

namespace {
class Balloons : public test::GameFixture {};
}  // namespace

TEST_F(Balloons, StreamRisesOnTheTopLayerAndAPopLeavesItsBurstInTheParent) {
  kit::MakeCamera(kit::kSky);
  engine::GameObject* effect = engine::GameObject::Create("Balloons");
  auto* spawner = effect->AddComponent<BaloonsSpawner>();
  spawner->GO_Ballon = engine::Templates::Load("Prefabs/Baloon");
  spawner->PlayOnStart = true;
  Frames(1);
  Seconds(0.9f);
  auto balloons = effect->GetComponentsInChildren<Baloon>();
  ASSERT_GE(balloons.size(), 3u);  // one at once, then one every 0.3 s
  Baloon* b = balloons.front();
  auto* r = b->gameObject()->GetComponent<engine::SpriteRenderer>();
  // Layer ids run from 0, so the top layer is the count less one.
  EXPECT_EQ(r->sortingLayerID(), engine::SortingLayers::Count() - 1);
  const float y0 = b->transform()->position().y;
  Seconds(0.5f);
  EXPECT_GT(b->transform()->position().y, y0);

  // This reference turns false once the balloon is destroyed, which a plain pointer could not
  // show. The burst must hang on the parent, or it would vanish with the balloon.
  engine::Ref<engine::GameObject> popped = b->gameObject();
  b->OnPointerClick(engine::PointerEventData{});
  Frames(1);
  EXPECT_FALSE(popped);
  bool burst = false;
  for (const auto& child : effect->children()) burst = burst || child->name().find("BaloonBurst") != std::string::npos;
  EXPECT_TRUE(burst);
}
