/*
 * Checks an orthographic camera's conversions between world, viewport and 1280 by 720 screen
 * points, which camera the static lookup returns, and that a bad size is refused. The tests use
 * the camera and cameraObject built by the fixture, moving, retagging or disabling them in place.
 * Viewport coordinates run from 0 to 1 across the screen, and z in screen and viewport points is
 * the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "Fixture.hpp"

namespace {

using engine::Vec3;

class CameraTest : public test::RenderTest {};

TEST_F(CameraTest, KnownPointsOfTheScreen) {
  cameraObject->transform()->SetPosition({2, -1, -10});
  // 10 units high, 17.78 across; one unit is 72 screen pixels.
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{2, -1, 0}, {640, 360, 10}},
      {{2, 4, 0}, {640, 720, 10}},
      {{2, -6, 0}, {640, 0, 10}},
      {{2 + 640.0f / 72, -1, 0}, {1280, 360, 10}},
      {{3, 0, 5}, {712, 432, 15}},
  };
  // Offset from the camera times 72, plus the screen's centre: (3, 0, 5) gives 640 + 72 = 712, 360
  // + 72 = 432 and depth 5 - (-10) = 15.
  for (const auto& c : cases) {
    EXPECT_TRUE(engine::NearlyEqual(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f))
        << c.world.x << "," << c.world.y << " -> " << camera->WorldToScreenPoint(c.world).x << "," << camera->WorldToScreenPoint(c.world).y;
  }
  const Vec3 corner = camera->ViewportToWorldPoint({0, 0, 10});
  EXPECT_TRUE(engine::NearlyEqual(corner, {2 - 640.0f / 72, -6, 0}, 1e-3f));
}

TEST_F(CameraTest, ConversionsRoundTrip) {
  struct Setup {
    Vec3 position;
    float size;
  } setups[] = {{{0, 0, -10}, 5}, {{12.5f, -3, -10}, 3.66f}, {{-100, 40, 2}, 11}};
  // Used in turn as world, viewport and screen points, so some lie far off screen or, with the
  // camera at z 2, behind it; nothing may be clamped.
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 3}, {-7, 4, -1}, {640, 360, 10}};
  for (const auto& s : setups) {
    cameraObject->transform()->SetPosition(s.position);
    camera->SetOrthographicSize(s.size);
    for (const Vec3 p : points) {
      EXPECT_TRUE(engine::NearlyEqual(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f));
      EXPECT_TRUE(engine::NearlyEqual(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f));
      EXPECT_TRUE(engine::NearlyEqual(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(p)), p, 1e-3f));
      EXPECT_TRUE(engine::NearlyEqual(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(p)), p, 1e-3f));
      // Screen -> viewport -> world agrees with screen -> world.
      EXPECT_TRUE(engine::NearlyEqual(camera->ViewportToWorldPoint(camera->ScreenToViewportPoint(p)), camera->ScreenToWorldPoint(p), 1e-3f));
    }
  }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
  EXPECT_EQ(engine::Camera::main(), camera);

  auto* otherObject = engine::GameObject::Create("Other");
  auto* other = otherObject->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), camera) << "a later, untagged camera does not take over";

  cameraObject->SetTag("Untagged");
  EXPECT_EQ(engine::Camera::main(), camera) << "the first enabled camera when none is tagged";

  otherObject->SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::main(), other);

  other->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), camera);
  cameraObject->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);

  // Enabled again so that only its destruction can explain the null below; the first camera's
  // object is still inactive.
  other->SetEnabled(true);
  engine::Object::DestroyImmediate(otherObject);
  EXPECT_EQ(engine::Camera::main(), nullptr) << "a destroyed camera is never returned";
}

TEST_F(CameraTest, RefusesANonPositiveSize) {
  engine::LogCapture log;
  camera->SetOrthographicSize(0);
  camera->SetOrthographicSize(-2);
  // Zero is refused as well as negatives: each call warns once and the fixture's size of 5 stays.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
