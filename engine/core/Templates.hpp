#pragma once
// Object templates by resource path ("Prefabs/Cutscene"). A template is built
// once, on first use, by its registered builder, and kept outside every scene
// (its components never run); Instantiate() makes live copies of it.
//
//   Templates::Register("Prefabs/Cutscene", [](GameObject& root) { ... });
//   GameObject* overlay = Instantiate(Templates::Load("Prefabs/Cutscene"), cam);

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"

namespace engine {

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(std::string path, Builder builder);
  // Null, with an error line, for a path nobody registered.
  static GameObject* Load(std::string_view path);
  static void Clear();
};

}  // namespace engine
