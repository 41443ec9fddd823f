/*
 * Keeps one process-wide list of raycasters and hands out sorted copies, so registering or
 * unregistering later leaves a list already returned unchanged.
 */
#include "engine/input/PointerRaycaster.hpp"

#include <algorithm>

namespace engine {
namespace {

std::vector<IPointerRaycaster*>& raycasters() {
  static std::vector<IPointerRaycaster*> all;
  return all;
}

}  // namespace

void IPointerRaycaster::Register(IPointerRaycaster* raycaster) {
  auto& all = raycasters();
  if (std::find(all.begin(), all.end(), raycaster) == all.end()) all.push_back(raycaster);
}

void IPointerRaycaster::Unregister(IPointerRaycaster* raycaster) { std::erase(raycasters(), raycaster); }

std::vector<IPointerRaycaster*> IPointerRaycaster::Sorted() {
  std::vector<IPointerRaycaster*> out = raycasters();
  // Raycasters with priority/serial 1/5, 2/1 and 1/9 come out as 2/1, 1/9, 1/5; full ties keep
  // their order of registration.
  std::stable_sort(out.begin(), out.end(), [](const IPointerRaycaster* a, const IPointerRaycaster* b) {
    const RaycastOrder x = a->raycastOrder(), y = b->raycastOrder();
    if (x.priority != y.priority) return x.priority > y.priority;
    return x.serial > y.serial;
  });
  return out;
}

}  // namespace engine
