/*
 * Pins down the easing curves and their names. Spot values catch a wrong formula, while the loops
 * over the enum check the rules shared by every curve: fixed ends, clamped input and a name that
 * converts back.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.hpp"

using engine::Ease;
using engine::EaseValue;

TEST(Ease, SpotValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
    float overshoot = engine::kDefaultOvershoot;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      // Back pulls below the start and past the end, more with a larger overshoot.
      {Ease::InBack, 0.3f, -0.0801995f},
      {Ease::OutBack, 0.7f, 1.0801995f},
      {Ease::OutBack, 0.7f, 1.162f, 3.0f},
      {Ease::InBack, 0.3f, -0.162f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.overshoot), c.expected, 1e-5f);
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Count bounds the loop, so a curve added before it is covered here without further edits.
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f);
    // Exact equality, since clamped input has to give the same result as the end itself.
    EXPECT_EQ(EaseValue(e, -2), EaseValue(e, 0));
    EXPECT_EQ(EaseValue(e, 3), EaseValue(e, 1));
  }
}

TEST(Ease, NamesRoundTripForDataFiles) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
  }
  // Lookup is case-sensitive, and an unknown name gives nullopt rather than the default curve.
  EXPECT_EQ(engine::EaseFromName("outquad"), std::nullopt);
  EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}
