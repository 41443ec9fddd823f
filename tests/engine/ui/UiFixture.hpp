/*
 * Builds a fresh canvas for each test on top of the pointer fixture, and gives tests the means to
 * fill it and to compare layout. SetUp runs the base set-up first and TearDown runs the base
 * tear-down last, so the canvas is made and used inside that runtime. Tests place pieces with
 * Element and check the resulting rectangles with RectNear.
 */
#pragma once
// A runtime with input, a main camera and one canvas at the reference
// resolution (canvas units are screen pixels), plus a helper that places
// elements in it.

#include "tests/engine/input/PointerFixture.hpp"

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"

namespace test {

class UiTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    engine::ui::SafeArea::SetInsets({});
    engine::RenderQueue::Get().Clear();
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    raycaster = canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
  }
  void TearDown() override {
    // Screen size and insets are set through static calls, so a change made by one test would
    // carry over into the next.
    engine::Screen::SetLogicalSize(1280, 720);
    engine::ui::SafeArea::SetInsets({});
    PointerTest::TearDown();
  }

  // Tests fill this by position, so the member order matters. Left empty, it gives a 100x100 box
  // in the parent's centre: x 590..690, y 310..410 on a 1280x720 canvas.
  struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vec2 position{}, size{100, 100};
  };
  engine::ui::RectTransform* Element(const char* name, const Place& p, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::ui::CreateElement(name, (parent ? parent : canvasObject)->transform());
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
  }

  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::GraphicRaycaster* raycaster = nullptr;
};

// Returns an AssertionResult so that a failed EXPECT_TRUE prints both rectangles.
inline ::testing::AssertionResult RectNear(engine::Rect got, engine::Rect want, float eps = 0.01f) {
  if (engine::NearlyEqual(got.x, want.x, eps) && engine::NearlyEqual(got.y, want.y, eps) &&
      engine::NearlyEqual(got.width, want.width, eps) && engine::NearlyEqual(got.height, want.height, eps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.width << ", " << got.height
                                       << "} want {" << want.x << ", " << want.y << ", " << want.width << ", "
                                       << want.height << "}";
}

}  // namespace test
