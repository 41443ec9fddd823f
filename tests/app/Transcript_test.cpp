/*
 * Checks that an ad request recorded while a transcript watches becomes one line of JSON holding
 * its details. The transcript writes to a temporary file, which is read back and parsed.
 */
#include "app/Transcript.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/adnet/AdAudit.hpp"

namespace {

std::string Read(std::FILE* file) {
  // The stream stands at its end after writing, and C requires a reposition before reading from
  // it.
  std::rewind(file);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
  return text;
}

TEST(TranscriptTest, AnAdRequestIsOneLineOfKindAdWithItsDetails) {
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(out);
  {
    app::Transcript transcript(true, out);
    transcript.WatchAds();
    sdk::AdAudit audit{std::filesystem::path()};
    // The quotes inside the unit id must be escaped on output, or the parse below would fail.
    audit.Record({"admob", sdk::AdKind::Interstitial, "unit \"1\"", "true", "G", {{"npa", "1"}}});
  }
  // The transcript is gone by now, so this record must add no second line.
  sdk::AdAudit{std::filesystem::path()}.Record({"admob", sdk::AdKind::Banner, "after", "true", "G", {}});  // not watched
  const auto text = Read(out);
  std::fclose(out);
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  const auto line = nlohmann::json::parse(text);
  EXPECT_EQ(line["kind"], "ad");
  EXPECT_EQ(line["network"], "admob");
  EXPECT_EQ(line["format"], "interstitial");
  EXPECT_EQ(line["unit_id"], "unit \"1\"");
  EXPECT_EQ(line["child_directed"], "true");
  EXPECT_EQ(line["max_content_rating"], "G");
  EXPECT_EQ(line["extras"]["npa"], "1");
}

}  // namespace
