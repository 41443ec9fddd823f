#pragma once
// The part of the screen that no notch, rounded corner or system bar covers,
// in pixels of the logical screen. The platform layer sets the insets; a
// headless or desktop run can simulate a notch.
//
//   engine::ui::SafeArea::SimulateNotch(options.notch);   // at start-up
//   panel->AddComponent<engine::ui::SafeAreaFitter>();    // keeps a panel inside it
//
// Process-wide, main thread only.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"

namespace engine::ui {

struct SafeInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

class SafeArea {
 public:
  // What a phone's notch takes from a landscape screen in the simulation.
  static constexpr float kNotchInset = 44;

  static Rect rect();
  static SafeInsets insets();
  // Negative insets are taken as zero; the area never shrinks below nothing.
  static void SetInsets(SafeInsets insets);
  // On: the top edge loses kNotchInset pixels. Off: no insets.
  static void SimulateNotch(bool on);
  // Changes whenever the insets change.
  static std::uint32_t generation();
};

// Sets its element's anchors to the safe area each time the area or the
// screen changes, so the element covers exactly the safe part of a canvas
// that fills the screen. Put it on a direct child of the canvas.
class SafeAreaFitter final : public Component {
 public:
  // The canvas calls it at every layout pass; it acts on changes only.
  void Fit();

 private:
  std::uint32_t applied_ = 0;
  Rect appliedRect_;
};

}  // namespace engine::ui
