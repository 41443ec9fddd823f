#pragma once
// A scene holds root game objects. Scenes come from the build list, made by
// registered builders; a load replaces the current scene at the start of the
// next frame and destroys everything in it that is not marked to survive.
//
//   SceneManager::AddToBuild("menu", [](Scene&) { BuildMenu(); });
//   SceneManager::LoadScene("menu");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Objects of a live scene take part in the frame; template storage and a
  // scene being built do not (yet).
  bool live() const { return live_; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class SceneManager;
  friend class Templates;
  friend class Transform;
  friend GameObject* InstantiateCore(const GameObject*, Transform*, bool, const Vec3*, const float*);
  Scene(std::string name, int index, bool live) : name_(std::move(name)), buildIndex_(index), live_(live) {}

  std::string name_;
  int buildIndex_ = -1;
  bool live_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // The build list: a scene's index is its position in it.
  static void AddToBuild(std::string name, Builder builder);
  static void ClearBuild();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);

  // The switch happens at the start of the next frame. An unknown index or
  // name logs an error and changes nothing.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  // Loads over several frames; with `allowSceneActivation` false the
  // progress stops at 0.9 and the switch waits.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();

  // Raised after a load, once the new scene's objects are awake.
  static Event<Scene*>& sceneLoaded();

  // `object`, a root, survives scene loads from now on; a child is left as
  // it is (with a warning): it survives once moved below a survivor.
  static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace engine
