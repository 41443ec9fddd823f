/*
 * Validates scene requests and hands them to the current Runtime, which owns the build list, the
 * pending load and the scenes. Names are turned into build indexes first, so both forms of a load
 * end in the same RequestLoad call. No scene is switched here: the request waits until the runtime
 * advances its loads. Moving an object to the persistent scene, in contrast, takes effect at once.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace engine {

void SceneManager::AddToBuild(std::string name, Builder builder) {
  Runtime::Current().build.push_back({std::move(name), std::move(builder)});
}

void SceneManager::ClearBuild() { Runtime::Current().build.clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Runtime::Current().build.size()); }

// Names are compared exactly and the first match wins, so a later scene with a duplicate name can
// be reached only by its index.
int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& build = Runtime::Current().build;
  for (std::size_t i = 0; i < build.size(); ++i)
    if (build[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
bool ValidIndex(int index) {
  if (index >= 0 && index < SceneManager::sceneCountInBuildSettings()) return true;
  Log::Error("Scene with build index {} couldn't be loaded because it is not in the build list", index);
  return false;
}
int IndexForName(std::string_view name) {
  const int index = SceneManager::BuildIndexOf(name);
  if (index < 0) Log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
  return index;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
  // Without an operation the load skips the progress steps and switches the next time loads are
  // advanced. A request made before then replaces this one.
  if (ValidIndex(buildIndex)) Runtime::Current().RequestLoad(buildIndex, nullptr);
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = IndexForName(name);
  if (index >= 0) Runtime::Current().RequestLoad(index, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  // Caller and pending load share the operation: the runtime writes progress to it and reads
  // allowSceneActivation from it. Progress goes 0.3, 0.6, 0.9, so the switch comes on the third
  // advance at the earliest.
  Runtime::Current().RequestLoad(buildIndex, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = IndexForName(name);
  if (index < 0) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  Runtime::Current().RequestLoad(index, op);
  return op;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

Event<Scene*>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only roots move: marking a child must not keep its whole tree alive.
  // A child survives when it is moved below something that survives.
  if (object->parentObject()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '{}' is left in its scene", object->name());
    return;
  }
  auto& rt = Runtime::Current();
  Scene& persistent = rt.persistentScene();
  // A repeated call stops here; going on would take the object out and append it again, changing
  // the order of the persistent roots.
  if (object->scene() == &persistent) return;
  std::unique_ptr<GameObject> owned = object->TakeFromParent();
  if (!owned) return;
  object->SetSceneRecursive(&persistent);
  persistent.roots_.push_back(std::move(owned));
  // Marked while its scene is still being built, it wakes now: the survivors
  // are not part of the scene that will wake later.
  object->RefreshActive();
}

}  // namespace engine
