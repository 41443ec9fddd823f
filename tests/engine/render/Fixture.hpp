#pragma once
// Shared pieces of the render tests: a temporary folder of hand-written
// SVG fixtures, and a runtime with a camera showing 10 world units high
// (72 screen pixels per unit on the 1280x720 screen).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "tests/support/TempDir.hpp"

namespace test {

using sm_test::TempDir;

// A w x h document holding one full-size rectangle per id.
inline std::string SvgRects(int w, int h, const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
         "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'>" + body + "</svg>";
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Sprites::Clear();
    engine::SortingLayers::Set({"Default"});
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
  }
  void TearDown() override { engine::Sprites::Clear(); }
  void Frame() { runtime.Step(1.0f / 60.0f); }

  engine::GameObject* Sprite(const char* name, const engine::Sprite* sprite, engine::Vec3 position) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    return go;
  }

  engine::Runtime runtime;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  TempDir dir;
};

}  // namespace test
