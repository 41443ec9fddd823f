/*
 * Maps resource paths to builders and to the template objects they have made. Register only stores
 * the builder; the first Load runs it on a new root in template storage, and later calls return
 * that same object.
 */
#include "engine/core/Templates.hpp"

#include <map>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace engine {
namespace {

struct TemplateEntry {
  Templates::Builder builder;
  Ref<GameObject> built;
};

std::map<std::string, TemplateEntry, std::less<>>& Registry() {
  static std::map<std::string, TemplateEntry, std::less<>> registry;
  return registry;
}

}  // namespace

// Registering a path again replaces the whole entry, including the built object, so the next Load
// runs the new builder.
void Templates::Register(std::string path, Builder builder) { Registry()[std::move(path)] = {std::move(builder), {}}; }

GameObject* Templates::Load(std::string_view path) {
  auto& reg = Registry();
  auto it = reg.find(path);
  if (it == reg.end()) {
    Log::Error("Template '{}' not found", path);
    return nullptr;
  }
  if (!it->second.built) {
    auto& rt = Runtime::Current();
    // Build inside template storage: nothing in it is ever active.
    const auto slash = path.rfind('/');
    // The root is named after the last path segment: "Prefabs/Cutscene" gives "Cutscene", and a
    // path without a slash is used whole.
    GameObject* root = GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    std::unique_ptr<GameObject> owned = root->TakeFromParent();
    root->SetSceneRecursive(&rt.templateScene());
    rt.templateScene().roots_.push_back(std::move(owned));
    root->RefreshActive();
    // Stored before the builder runs, so a builder that loads its own path gets this root instead
    // of recursing.
    it->second.built = root;
    it->second.builder(*root);
  }
  return it->second.built.get();
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
