// The JSON reader that fills records by member name, over every kind of
// member it reads: a read either fills the record or fails with one line,
// and never throws or reads out of range.

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Json.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

namespace fuzz_records {

enum class Tier { Low, Mid, High };

struct Option {
  std::string name;
  float weight = 1;
  std::vector<int> steps;
};
SM_JSON_MEMBERS(Option, name, weight, steps)

struct Record {
  bool flag = false;
  int count = 0;
  unsigned ticks = 0;
  std::int64_t big = 0;
  std::uint8_t small = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  Tier tier = Tier::Low;
  std::optional<int> maybe;
  std::vector<std::string> names;
  std::vector<Option> options;
  std::optional<Option> extra;
};
SM_JSON_MEMBERS(Record, flag, count, ticks, big, small, ratio, precise, text, tier, maybe, names, options, extra)

}  // namespace fuzz_records

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto text = sm_fuzz::Text(data, size);
  const auto record = engine::Json::Read<fuzz_records::Record>(text, "fuzz record");
  if (record) {
    // What was read fits its member.
    SM_FUZZ_CHECK(record->small <= 255);
    for (const auto& option : record->options) (void)option.name.size();
  }
  std::string problem;
  (void)engine::Json::TryParse(text, problem);
}
