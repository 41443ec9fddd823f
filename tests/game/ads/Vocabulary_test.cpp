/*
 * Pins down two small rules of the ads code: how metric counts are balanced and which country code
 * counts as Russia.
 */
#include <gtest/gtest.h>

#include "game/ads/LocationInfo.hpp"
#include "game/ads/Metrics.hpp"

using Zelquin::Metrics;

TEST(Metrics, BalancingRaisesRequestsButNeverLowersThem) {
  using M = Metrics::AdMetric;
  // Expected values are requests, fills and no-fills. Two fills and one no-fill imply 3 requests
  // though none was added; five requests with one fill stay at 5.
  struct Case {
    std::vector<M> adds;
    std::array<int, 3> expected;
  } cases[] = {
      {{}, {0, 0, 0}},
      {{M::FILL, M::FILL, M::NOFILL}, {3, 2, 1}},
      {{M::REQUEST, M::REQUEST, M::REQUEST, M::REQUEST, M::REQUEST, M::FILL}, {5, 1, 0}},
  };
  for (const auto& c : cases) {
    Metrics m;
    for (M a : c.adds) m.AddMetric(a);
    EXPECT_EQ(m.GetValue(M::REQUEST), c.expected[0]);
    EXPECT_EQ(m.GetValue(M::FILL), c.expected[1]);
    EXPECT_EQ(m.GetValue(M::NOFILL), c.expected[2]);
  }
}

TEST(LocationInfo, OnlyUpperCaseRuIsRussia) {
  using Zelquin::LocationInfo;
  using Zelquin::Region;
  EXPECT_EQ(LocationInfo::RegionOf(std::string("RU")), Region::RUSSIA);
  EXPECT_EQ(LocationInfo::RegionOf(std::string("ru")), Region::NON_RUSSIA);
  // A missing country code falls into the non-Russian region.
  EXPECT_EQ(LocationInfo::RegionOf(std::nullopt), Region::NON_RUSSIA);
  EXPECT_EQ(LocationInfo::RegionOf(std::string("ES")), Region::NON_RUSSIA);
}
