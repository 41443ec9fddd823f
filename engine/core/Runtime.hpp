#pragma once
// The frame loop and the owner of every scene. One runtime is current per
// process (the game's, or a test's); destroying it destroys every object.
//
//   engine::Runtime runtime;
//   engine::SceneManager::LoadScene(0);
//   for (int i = 0; i < 600; ++i) runtime.Step(1 / 60.0f);
//
// Order of one Step: clocks; frame-start hooks; work posted from other
// threads; a pending scene switch; input hooks; Start of new components; Update;
// timed sequences; update hooks (tweens); LateUpdate; render hooks; timed
// sequences waiting for the end of the frame; end-of-frame hooks; deferred
// destruction.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

enum class FramePhase : std::uint8_t { FrameStart, Input, Update, LateUpdate, Render, EndOfFrame, Count };

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // One frame of `dt` seconds (real time; game time is scaled).
  void Step(float dt);
  void Step(float dt, float realDt);

  using HookId = std::uint32_t;
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  Scene* activeScene() { return active_.get(); }
  // Scene switches so far: a frame that sees this change switched scenes.
  std::uint64_t sceneLoads() const { return sceneLoads_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }

  // Internal to the engine.
  void QueueDestroy(Object* object);
  void FlushDestroyed();
  void Register(Component* c);
  void Unregister(Component* c);
  CoroutineHandle StartCoroutine(Component* owner, Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle);
  void StopCoroutinesOf(const Component* owner);
  bool CoroutineRunning(CoroutineHandle handle) const;
  std::size_t CoroutineCount() const;

  struct BuildEntry {
    std::string name;
    SceneManager::Builder builder;
  };
  std::vector<BuildEntry> build;
  Event<Scene*> sceneLoaded;
  void RequestLoad(int index, std::shared_ptr<AsyncOperation> op);

  template <class F>
  void ForEachLiveScene(F f) {
    if (active_) f(*active_);
    f(*persistent_);
  }

 private:
  void SwitchScene();
  void AdvanceLoads();
  void RunHooks(FramePhase phase);
  void ResumeCoroutines(bool endOfFrame);
  void Compact();

  std::unique_ptr<Scene> active_;
  std::uint64_t sceneLoads_ = 0;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;

  std::vector<Component*> ticks_;
  bool ticksDirty_ = false;
  std::vector<ObjectId> destroyQueue_;

  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;

  struct Routine {
    std::uint32_t id;
    Coroutine::Handle handle;
    ObjectId owner;
    bool dead = false;
  };
  std::vector<Routine> routines_;
  std::uint32_t nextRoutine_ = 1;
  std::uint32_t runningRoutine_ = 0;
  bool routinesDirty_ = false;

  struct PendingLoad {
    int index;
    std::shared_ptr<AsyncOperation> op;
    int framesLoading = 0;
  };
  std::optional<PendingLoad> pending_;

  static inline Runtime* current_ = nullptr;
};

// Searches the active scene and the objects that survive loads.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Runtime::Current().ForEachLiveScene([&](Scene& s) {
    for (const auto& root : s.roots()) {
      if (found) return;
      found = root->GetComponentInChildren<T>(includeInactive);
    }
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> all;
  Runtime::Current().ForEachLiveScene([&](Scene& s) {
    for (const auto& root : s.roots()) {
      auto part = root->GetComponentsInChildren<T>(includeInactive);
      all.insert(all.end(), part.begin(), part.end());
    }
  });
  return all;
}

// Copies of objects and templates. References the copied components hold to
// parts of the original point, in the copy, to the copy's own parts.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent = nullptr);
// Copies the component's whole object and returns the copy's counterpart.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
  const GameObject* source = component->gameObject();
  std::size_t index = 0;
  while (index < source->components().size() && source->components()[index].get() != component) ++index;
  GameObject* copy = Instantiate(source, parent);
  if (!copy || index >= copy->components().size()) return nullptr;
  return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
