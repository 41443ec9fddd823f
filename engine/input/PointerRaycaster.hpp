#pragma once
// A source of pointer hits other than the world's hit areas: the UI canvases.
// The input system asks every registered raycaster, highest order first, and
// takes the first hit; the world's hit areas come after all of them.
//
//   class GraphicRaycaster : public Component, public IPointerRaycaster { ... };
//   // OnEnable: IPointerRaycaster::Register(this); OnDisable: Unregister(this)
//
// A raycaster must unregister before it dies. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/input/PointerEventData.hpp"

namespace engine {

struct RaycastOrder {
  int priority = 0;         // a canvas's sorting order: higher is in front
  std::uint32_t serial = 0;  // among equal priorities the higher is in front
};

class IPointerRaycaster {
 public:
  virtual ~IPointerRaycaster() = default;
  virtual RaycastOrder raycastOrder() const = 0;
  // Appends every hit at `screen`, the topmost first.
  virtual void Raycast(Vec2 screen, std::vector<RaycastResult>& out) = 0;

  static void Register(IPointerRaycaster* raycaster);
  static void Unregister(IPointerRaycaster* raycaster);
  // In front first.
  static std::vector<IPointerRaycaster*> Sorted();
};

}  // namespace engine
