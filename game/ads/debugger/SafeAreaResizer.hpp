#pragma once
// Keeps its panel inside the screen's safe area (the part no notch or system
// bar covers) by anchoring it there; offsets are left as they are.
//
//   panel->AddComponent<Zelquin::SafeAreaResizer>();   // on a child of a full-screen canvas
//
// Removes its object when it has no rectangle to move. Main thread.

#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"

namespace engine::ui {
class RectTransform;
}

namespace Zelquin {

class SafeAreaResizer : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> Panel;
  engine::Rect LastSafeArea{};

  void Refresh();
  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void Update() override { Refresh(); }
};

}  // namespace Zelquin
