/*
 * Sends two ad revenue reports with different optional fields and checks them both in memory and
 * in the journal file, where each is one JSON object on its own line. The inner scope closes the
 * object before the file is read, and the global instance must be gone with it.
 */
#include "sdk/attribution/Attribution.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/sdk/support/Support.hpp"

using namespace sdk::attribution;

TEST(AttributionTest, EachReportIsOneJournalLineWithOnlyTheFieldsItCarries) {
  sdk::test::TempDir dir;
  {
    Attribution attribution(dir.Path());
    ASSERT_EQ(Attribution::Instance(), &attribution);
    AdRevenue admob{"Admob", "EUR", 1.234567};
    admob.networkName = "com.example.Adapter";
    attribution.AdRevenue(admob);
    AdRevenue levelPlay{"IronSource", "USD", 0};
    levelPlay.adUnitId = "0";
    levelPlay.adType = "rewarded_video";
    attribution.AdRevenue(levelPlay);
    EXPECT_EQ(attribution.Reports(), (std::vector<AdRevenue>{admob, levelPlay}));
  }
  EXPECT_EQ(Attribution::Instance(), nullptr);
  std::istringstream lines(sdk::test::ReadFile(dir.Path() / "attribution.jsonl"));
  std::string line;
  std::vector<nlohmann::json> parsed;
  while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0]["ad_platform"], "Admob");
  EXPECT_EQ(parsed[0]["ad_currency"], "EUR");
  EXPECT_DOUBLE_EQ(parsed[0]["ad_revenue"].get<double>(), 1.234567);
  EXPECT_EQ(parsed[0]["ad_mediation_platform"], "com.example.Adapter");
  // A field left unset is omitted from the line, not written as an empty value.
  EXPECT_FALSE(parsed[0].contains("ad_unit_id"));
  // Zero revenue is still written; a missing member would read as null and fail this comparison.
  EXPECT_EQ(parsed[1]["ad_revenue"], 0);
  EXPECT_EQ(parsed[1]["ad_type"], "rewarded_video");
}
