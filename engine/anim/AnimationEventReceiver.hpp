#pragma once
// What a component implements to take the timed events of the animations
// played on its object: the event names a callback, the receiver runs it.
//
//   class Splash : public engine::Component, public engine::AnimationEventReceiver {
//     bool OnAnimationEvent(std::string_view f) override {
//       if (f != "PlaySoundFromAnimation") return false;
//       PlaySoundFromAnimation();
//       return true;
//     }
//   };
//
// Every receiver on the animated object is asked, in component order.

#include <string_view>

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when `function` is one of this receiver's callbacks (and it ran).
  virtual bool OnAnimationEvent(std::string_view function) = 0;
};

}  // namespace engine
