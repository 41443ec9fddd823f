/*
 * Supplies the component, the shared journal and the fixture that the engine tests build on. Probe
 * adds "tag:callback" lines to the journal and then runs the matching hook if one is set.
 */
#pragma once
// A component that records the callbacks it receives, for lifecycle tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

namespace test {

// A static inside an inline function is one object for the whole program, so entries outlive a
// test until SetUp clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public engine::Component {
 public:
  std::string tag = "p";
  // Awake runs inside AddComponent on an active object, so onAwake has to be set while waking is
  // still held back, as during a scene build.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy, onDisable;
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(*this); }
  // Counted before the hook runs, so a hook sees 1 in the first frame. Updates are not journaled.
  void Update() override { ++updates; if (onUpdate) onUpdate(*this); }
  void LateUpdate() override {}
  void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(*this); }
  void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(*this); }

 private:
  void Note(const char* what) { Journal().push_back(tag + ":" + what); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
  }
  engine::Runtime runtime;
};

}  // namespace test
