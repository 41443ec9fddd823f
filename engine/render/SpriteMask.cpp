#include "engine/render/SpriteMask.hpp"

namespace engine {

Registry<SpriteMask>& SpriteMask::registry() {
  // Never destroyed: masks may outlive static destruction (a runtime held in a static).
  static auto* r = new Registry<SpriteMask>([](SpriteMask* m) -> RegistrySlot& { return m->slot_; });
  return *r;
}

const std::vector<SpriteMask*>& SpriteMask::All() { return registry().items(); }

SpriteMask::~SpriteMask() { registry().Remove(this); }

void SpriteMask::OnEnable() { registry().Add(this); }

void SpriteMask::OnDisable() { registry().Remove(this); }

}  // namespace engine
