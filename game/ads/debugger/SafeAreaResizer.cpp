/*
 * Compares the current safe area with the last applied one on every update and moves the panel's
 * anchors only when it differs.
 */
#include "game/ads/debugger/SafeAreaResizer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Zelquin {

void SafeAreaResizer::Awake() {
  Panel = gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!Panel) {
    engine::Log::Error("Cannot apply safe area - no RectTransform found on {}", gameObject()->name());
    engine::Object::Destroy(gameObject());
    return;
  }
  Refresh();
}

void SafeAreaResizer::Refresh() {
  if (!Panel) return;
  const engine::Rect area = engine::ui::SafeArea::rect();
  if (area != LastSafeArea) ApplySafeArea(area);
}

void SafeAreaResizer::ApplySafeArea(engine::Rect r) {
  LastSafeArea = r;
  if (!Panel) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Anchors are fractions of the screen: an area starting at x 100 and 1800 wide on a 2000 wide
  // screen gives 0.05 to 0.95.
  Panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

}  // namespace Zelquin
