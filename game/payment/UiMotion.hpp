#pragma once
// Tweens of UI rectangles: their anchored position and size, which the
// canvas lays out, rather than the transform it rewrites.
//
//   ui_motion::SlideIn(tray, {0, -1000}, 1.5f).OnComplete([this] { ShowChoices(); });
//
// Each tween belongs to its rectangle and dies with it.

#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Supermarket_Game::ui_motion {

inline engine::Tween AnchorTo(engine::ui::RectTransform* rt, engine::Vec2 to, float seconds) {
  return engine::Tween::To([rt] { return rt->anchoredPosition(); }, [rt](engine::Vec2 v) { rt->SetAnchoredPosition(v); },
                           to, seconds, rt);
}

// Moves by `offset` from wherever it is when the tween starts.
inline engine::Tween AnchorBy(engine::ui::RectTransform* rt, engine::Vec2 offset, float seconds) {
  return AnchorTo(rt, offset, seconds).SetRelative();
}

// Comes in from `offset` away from its place.
inline engine::Tween SlideIn(engine::ui::RectTransform* rt, engine::Vec2 offset, float seconds) {
  return AnchorTo(rt, offset, seconds).From(true);
}

inline engine::Tween SizeTo(engine::ui::RectTransform* rt, engine::Vec2 to, float seconds) {
  return engine::Tween::To([rt] { return rt->sizeDelta(); }, [rt](engine::Vec2 v) { rt->SetSizeDelta(v); }, to, seconds,
                           rt);
}

inline engine::ui::RectTransform* RectOf(engine::GameObject* go) {
  return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace Supermarket_Game::ui_motion
