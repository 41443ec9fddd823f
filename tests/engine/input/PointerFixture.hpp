#pragma once
// Shared pieces of the pointer tests: a probe component that writes every
// pointer event it receives into a journal, and a runtime with an input
// system and a camera showing 10 world units high (72 screen pixels per
// unit on the 1280x720 screen, world origin at the screen centre).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Collider2D.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/PointerHandlers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/SortingLayers.hpp"

namespace test {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  std::function<void(const std::string& event, const engine::PointerEventData&)> on;
  engine::PointerEventData last;

  void OnPointerDown(const engine::PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const engine::PointerEventData& e) override { Note("Click", e); }
  void OnPointerEnter(const engine::PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(const engine::PointerEventData& e) override { Note("Exit", e); }
  void OnBeginDrag(const engine::PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(const engine::PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(const engine::PointerEventData& e) override { Note("EndDrag", e); }

 private:
  void Note(const char* what, const engine::PointerEventData& e) {
    last = e;
    Events().push_back(name() + ":" + what);
    if (on) on(what, e);
  }
};

// Only presses and clicks: enter/exit and drags pass it by.
class ClickProbe : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { Events().push_back(name() + ":Down"); }
  void OnPointerClick(const engine::PointerEventData&) override { Events().push_back(name() + ":Click"); }
};

// The events in the journal that match `prefix` (e.g. "A:").
inline std::vector<std::string> EventsOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : Events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

using Strings = std::vector<std::string>;

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events().clear();
    engine::Screen::SetLogicalSize(1280, 720);
    engine::SortingLayers::Set({"Background", "Default", "Front"});
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
  }
  void TearDown() override { engine::SortingLayers::Set({"Default"}); }

  static engine::Vec2 ScreenOf(engine::Vec2 world) { return {640 + world.x * 72, 360 + world.y * 72}; }

  // A world object with a box hit area of 2x2 units and a probe.
  engine::GameObject* Box(const char* name, engine::Vec2 at, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    go->AddComponent<PointerProbe>();
    return go;
  }

  void Down(engine::Vec2 s) { input.Dispatch(engine::PointerDown{s}); }
  void Move(engine::Vec2 s) { input.Dispatch(engine::PointerMove{s}); }
  void Up(engine::Vec2 s) { input.Dispatch(engine::PointerUp{s}); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
  }

  engine::Runtime runtime;
  engine::InputSystem input;
  engine::Camera* camera = nullptr;
};

}  // namespace test
