#pragma once
// Offers the rating panel: not at the first start of its scene on this
// device, then at every later start after 1 s, until the panel is answered
// for good ("PP_NoShow").
//
//   controller->rateFunctions = panel;   // the panel, inactive at first
//
// The last one made is Instance.

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Ref.hpp"

namespace Supermarket_Game {

class RateFunctions;

class RateController : public engine::Component {
 public:
  static inline engine::Ref<RateController> Instance;
  static constexpr std::string_view PP_RateTriedShow = "PP_TRIEDSHOW";
  static constexpr std::string_view PP_NoShow = "PP_NoShow";

  engine::Ref<RateFunctions> rateFunctions;

  void ShowRate();
  static void DoNotShow();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine Offer();
};

// The rating panel's three buttons.
class RateFunctions : public engine::Component {
 public:
  // What pops in when the panel shows (the panel itself when unset).
  engine::Ref<engine::Transform> card;

  void OpenRate();
  void CloseRate();
  void DontShowAgainRate();

 protected:
  void OnEnable() override;
};

}  // namespace Supermarket_Game
