// The remote configuration's record: a fetched source becomes text values,
// and a member sent as JSON is kept as JSON text that reads back.

#include "engine/resources/Json.hpp"
#include "sdk/firebase/RemoteConfig.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto values = sdk::ParseRemoteValues(sm_fuzz::Text(data, size), why);
  SM_FUZZ_CHECK(values.has_value() == why.empty());
  if (!values) return;
  std::string problem;
  const auto whole = engine::Json::TryParse(sm_fuzz::Text(data, size), problem);
  SM_FUZZ_CHECK(whole && whole->is_object());
  for (const auto& [key, value] : *values) {
    const auto& member = (*whole)[key];
    if (member.is_string()) continue;
    // The "AdSettings" reader gets this text: it must read as the member did.
    const auto again = engine::Json::TryParse(value, problem);
    SM_FUZZ_CHECK(again.has_value());
  }
}
