/*
 * Keeps one set of screen insets for the process and turns them into a pixel rectangle with its
 * origin at the bottom left. Each real change raises a generation number. Fit compares that number
 * and the rectangle with what it last applied, and moves its element's anchors only when either
 * differs.
 */
#include "engine/ui/SafeArea.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
namespace {

struct State {
  SafeInsets insets;
  std::uint32_t generation = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

SafeInsets SafeArea::insets() { return state().insets; }

std::uint32_t SafeArea::generation() { return state().generation; }

void SafeArea::SetInsets(SafeInsets in) {
  in = {std::max(0.0f, in.left), std::max(0.0f, in.right), std::max(0.0f, in.top), std::max(0.0f, in.bottom)};
  if (in == state().insets) return;
  state().insets = in;
  ++state().generation;
}

void SafeArea::SimulateNotch(bool on) { SetInsets(on ? SafeInsets{0, 0, kNotchInset, 0} : SafeInsets{}); }

Rect SafeArea::rect() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const SafeInsets& in = state().insets;
  const float x0 = std::min(in.left, w), y0 = std::min(in.bottom, h);
  // The far edges never fall below the near ones: on a 1000-pixel width, insets of 700 and 600
  // give x0 = x1 = 700 and a width of 0.
  const float x1 = std::max(x0, w - in.right), y1 = std::max(y0, h - in.top);
  return {x0, y0, x1 - x0, y1 - y0};
}

void SafeAreaFitter::Fit() {
  const Rect area = SafeArea::rect();
  // A resized screen changes the rectangle but not the generation, so both are compared.
  if (applied_ == SafeArea::generation() && appliedRect_ == area) return;
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  applied_ = SafeArea::generation();
  appliedRect_ = area;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt->SetAnchors({area.x / w, area.y / h}, {area.xMax() / w, area.yMax() / h});
  rt->SetSizeDelta({});
  rt->SetAnchoredPosition({});
}

}  // namespace engine::ui
