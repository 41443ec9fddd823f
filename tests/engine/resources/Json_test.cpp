/*
 * Reads JSON texts into sample records and checks both outcomes: a filled value with nothing
 * logged, or no value and one error that names the source and the path to the bad member. Two
 * tables of texts go through Json::Read into Record, whose members cover the kinds of conversion.
 * Later tests take TryParse, which hands its problem back as a string, ReadInto, which works on a
 * record that already holds values, and top-level values that are not records. A LogCapture has to
 * exist before the read whose messages it checks.
 */
#include "engine/resources/Json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"

namespace sample {

// Phase has no table of names, so it is read as its number: 2 gives medium, while the text "high"
// is refused. Size, mapped below, is read by name.
enum class Phase { none = 0, high = 1, medium = 2 };
enum class Size { small, medium, big };
NLOHMANN_JSON_SERIALIZE_ENUM(Size, {{Size::small, "small"}, {Size::medium, "medium"}, {Size::big, "big"}})

// Reads only the text "ok"; anything else throws, as third-party readers may.
struct Picky {
  bool ok = false;
};
// Throws an int as well as a standard exception. The exception's message ends up in the logged
// error, but an int carries none, so that case is expected to log "unknown failure" and must not
// escape from the read.
inline void from_json(const nlohmann::json& json, Picky& picky) {
  if (json == "throw int") throw 7;
  if (json != "ok") throw std::runtime_error("picky wants \"ok\"");
  picky.ok = true;
}

// The initial values are not zero, so a member that kept its value can be told from one that was
// zeroed.
struct Inner {
  int a = 1;
  int b = 2;
};
SM_JSON_MEMBERS(Inner, a, b)

struct Record {
  int TimeNoAds = 100;
  float TimeBetweenFullScreenAds = 30.0f;
  bool enabled = false;
  std::string label = "initial";
  // A narrow type, so the range check shows at small numbers: 255 fits, 256 and -1 do not.
  std::uint8_t small = 5;
  // Starts with an element so that reading [] has to replace the list; appending to it would leave
  // the 9 behind.
  std::vector<int> steps = {9};
  std::vector<Inner> inners;
  // Starts with a value, which lets the tests tell null, which empties it, from an absent member,
  // which leaves the 4.
  std::optional<int> maybe = 4;
  Inner inner;
  Phase phase = Phase::none;
  Size size = Size::small;
  Picky picky;
};
SM_JSON_MEMBERS(Record, TimeNoAds, TimeBetweenFullScreenAds, enabled, label, small, steps, inners, maybe, inner, phase,
                size, picky)

}  // namespace sample

namespace {

using engine::Json;
using engine::LogCapture;
using engine::LogLevel;
using sample::Record;

TEST(JsonTest, FillsMembersByNameKeepingAbsentOnesAndIgnoringUnknownOnes) {
  struct Case {
    const char* label;
    const char* text;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const Record&);
  };
  const std::vector<Case> cases = {
      {"empty object keeps every initial value", "{}",
       [](const Record& r) {
         EXPECT_EQ(r.TimeNoAds, 100);
         EXPECT_EQ(r.TimeBetweenFullScreenAds, 30.0f);
         EXPECT_EQ(r.label, "initial");
         EXPECT_EQ(r.steps, std::vector<int>{9});
         EXPECT_EQ(r.maybe, 4);
       }},
      {"every member", R"({"TimeNoAds": 7, "TimeBetweenFullScreenAds": 2.5, "enabled": true, "label": "x\"y",
                          "small": 255, "steps": [], "inners": [{"a": 5}, {}], "maybe": null, "inner": {"a": 3, "b": 4},
                          "phase": 2, "size": "big", "picky": "ok"})",
       [](const Record& r) {
         EXPECT_EQ(r.TimeNoAds, 7);
         EXPECT_EQ(r.TimeBetweenFullScreenAds, 2.5f);
         EXPECT_TRUE(r.enabled);
         EXPECT_EQ(r.label, "x\"y");
         EXPECT_EQ(r.small, 255);
         EXPECT_TRUE(r.steps.empty());
         ASSERT_EQ(r.inners.size(), 2u);
         EXPECT_EQ(r.inners[0].a, 5);
         EXPECT_EQ(r.inners[0].b, 2) << "list elements start from their initial values";
         EXPECT_EQ(r.inners[1].a, 1);
         EXPECT_EQ(r.maybe, std::nullopt);
         EXPECT_EQ(r.inner.a, 3);
         EXPECT_EQ(r.phase, sample::Phase::medium);
         EXPECT_EQ(r.size, sample::Size::big);
         EXPECT_TRUE(r.picky.ok);
       }},
      {"unknown members are ignored", R"({"TimeNoAds": 1, "NotAField": [1, {}], "timenoads": "case differs"})",
       [](const Record& r) { EXPECT_EQ(r.TimeNoAds, 1); }},
      {"a nested record keeps its absent members", R"({"inner": {"b": 8}})",
       [](const Record& r) {
         EXPECT_EQ(r.inner.a, 1);
         EXPECT_EQ(r.inner.b, 8);
       }},
      {"a float member takes a whole number", R"({"TimeBetweenFullScreenAds": 45})",
       [](const Record& r) { EXPECT_EQ(r.TimeBetweenFullScreenAds, 45.0f); }},
      {"an integer member takes a whole decimal", R"({"TimeNoAds": 120.0, "small": 0.0})",
       [](const Record& r) {
         EXPECT_EQ(r.TimeNoAds, 120);
         EXPECT_EQ(r.small, 0);
       }},
      {"negative numbers", R"({"TimeNoAds": -5})", [](const Record& r) { EXPECT_EQ(r.TimeNoAds, -5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew for each case, so lines from one case can't count against the next.
    LogCapture log;
    const auto record = Json::Read<Record>(c.text, "test record");
    ASSERT_TRUE(record.has_value());
    // Holds for the unknown-member case too: such members are passed over without any message.
    EXPECT_TRUE(log.lines.empty());
    c.check(*record);
  }
}

TEST(JsonTest, BadInputGivesNoRecordAndOneErrorSayingWhatAndWhere) {
  struct Case {
    // A std::string, not a C string, because one case has a NUL in the middle. The 16 characters
    // before it fill offsets 0 to 15, hence the expected offset 16.
    std::string text;
    const char* fragment;
  };
  // Ordered roughly from texts that fail as a whole to single members. The unclosed {"TimeNoAds":
  // 1 is 15 characters long, so its error lies at column 16. 3000000000 is a whole number but
  // above 2147483647, the top of a 32-bit int, so it is out of range, not of the wrong kind. Paths
  // join members with dots and list positions in brackets counted from 0, as in inners[1].b.
  const std::vector<Case> cases = {
      {"", "empty text"},
      {"{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 256 levels"},
      {std::string("{\"TimeNoAds\": 1}") + '\0' + "{\"more\": 2}", "a NUL byte at offset 16"},
      {" \n\t", "empty text"},
      {"{\"TimeNoAds\": 1", "line 1, column 16"},
      {"not json", "invalid JSON"},
      {"{\"TimeNoAds\": 1} trailing", "invalid JSON"},
      {"[1, 2]", "expected an object, found a list"},
      {"null", "expected an object, found null"},
      {R"({"TimeNoAds": "100"})", "member TimeNoAds: expected a whole number, found a text"},
      {R"({"TimeNoAds": 2.5})", "member TimeNoAds: expected a whole number, found the number 2.5"},
      {R"({"TimeNoAds": true})", "member TimeNoAds: expected a whole number, found true"},
      {R"({"TimeNoAds": null})", "member TimeNoAds: expected a whole number, found null"},
      {R"({"TimeNoAds": 3000000000})", "member TimeNoAds: 3000000000 is out of range"},
      {R"({"TimeNoAds": 1e30})", "member TimeNoAds: 1e+30 is out of range"},
      {R"({"small": 256})", "member small: 256 is out of range"},
      {R"({"small": -1})", "member small: -1 is out of range"},
      {R"({"TimeBetweenFullScreenAds": "30"})", "member TimeBetweenFullScreenAds: expected a number"},
      {R"({"TimeBetweenFullScreenAds": 1e300})", "member TimeBetweenFullScreenAds: 1e+300 is out of range"},
      {R"({"enabled": 1})", "member enabled: expected true or false"},
      {R"({"label": 5})", "member label: expected a text"},
      {R"({"steps": 5})", "member steps: expected a list"},
      {R"({"steps": [1, "two"]})", "member steps[1]: expected a whole number"},
      {R"({"inners": [{}, {"b": []}]})", "member inners[1].b: expected a whole number, found a list"},
      {R"({"inner": 3})", "member inner: expected an object"},
      {R"({"inner": {"a": false}})", "member inner.a: expected a whole number, found false"},
      {R"({"maybe": "x"})", "member maybe: expected a whole number"},
      {R"({"phase": "high"})", "member phase: expected a whole number"},
      {R"({"picky": "no"})", "member picky: picky wants \"ok\""},
      {R"({"picky": "throw int"})", "member picky: unknown failure"},
  };
  for (const auto& c : cases) {
    // Cut to 80 characters because the deeply nested case is over 200,000 long.
    SCOPED_TRACE(c.text.substr(0, 80));
    LogCapture log;
    EXPECT_FALSE(Json::Read<Record>(c.text, "remote AdSettings").has_value());
    // An assertion that stops the test, since the next line indexes the first captured entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("remote AdSettings")) << log.lines[0].text;
    EXPECT_TRUE(log.Contains(c.fragment)) << log.lines[0].text;
  }
}

TEST(JsonTest, NestingIsTakenUpToTheLimitAndRefusedPastIt) {
  // Builds lists inside lists, so nested(3) is [[[]]] and counts as three levels.
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  std::string problem;
  EXPECT_TRUE(Json::TryParse(nested(Json::kMaxDepth), problem).has_value()) << problem;
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(Json::TryParse("[\"" + std::string(1000, '[') + "\"]", problem).has_value()) << problem;
  EXPECT_FALSE(Json::TryParse(nested(Json::kMaxDepth + 1), problem).has_value());
  // The 256 is spelled out here and in the bad-input table, so a change to kMaxDepth needs both
  // texts changed.
  EXPECT_EQ(problem, "nested deeper than 256 levels");
}

TEST(JsonTest, ReadIntoFillsAnExistingRecordOrLeavesItAsItWas) {
  Record record;
  record.TimeNoAds = 55;
  record.label = "kept";

  EXPECT_TRUE(Json::ReadInto(R"({"TimeBetweenFullScreenAds": 12})", "first", record));
  // Still 55, not the initial 100: absent members keep what the caller's record held, not what a
  // new Record would start with.
  EXPECT_EQ(record.TimeNoAds, 55);
  EXPECT_EQ(record.TimeBetweenFullScreenAds, 12.0f);

  LogCapture log;
  // The first member is good and the second bad: nothing of it may stick.
  EXPECT_FALSE(Json::ReadInto(R"({"TimeNoAds": 1, "label": false})", "second", record));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(record.TimeNoAds, 55);
  EXPECT_EQ(record.label, "kept");
}

TEST(JsonTest, ReadsTopLevelValuesOtherThanRecords) {
  EXPECT_EQ(Json::Read<std::vector<int>>("[1, 2, 3]", "list"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Json::Read<std::string>("\"ES\"", "text"), "ES");
  LogCapture log;
  // 2.5 has a fraction, so the whole list is refused. With no enclosing member, the path in the
  // message is just the index, [1].
  EXPECT_FALSE(Json::Read<std::vector<int>>("[1, 2.5]", "list").has_value());
  EXPECT_TRUE(log.Contains("member [1]: expected a whole number"));
}

}  // namespace
