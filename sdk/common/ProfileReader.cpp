/*
 * Loads a JSON object once in the constructor, then hands out its members by key, checking type
 * and range before the caller's variable is touched. Lookups go through Find, which also notes the
 * key in seen_; Finish compares the object with that set, so it belongs after the last Read. When
 * loading fails, ok_ stays false and lookups and Finish do nothing, which leaves one warning for
 * the whole file.
 */
#include "sdk/common/ProfileReader.hpp"

#include "engine/log/Log.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/OutsideFile.hpp"

namespace sdk {

ProfileReader::ProfileReader(std::string_view sdkName, const std::filesystem::path& path)
    : sdk_(sdkName), path_(path.string()) {
  // A profile is a handful of members.
  constexpr std::size_t kMaxBytes = 1u << 20;
  const auto file = engine::ReadOutsideFile(path, kMaxBytes);
  if (!file.Ok()) {
    engine::Log::Warning("{}: profile {} {}; using the defaults", sdk_, path_, file.problem);
    return;
  }
  std::string problem;
  auto parsed = engine::Json::TryParse(file.text, problem);
  if (!parsed) {
    engine::Log::Warning("{}: profile {} is not valid JSON ({}); using the defaults", sdk_, path_, problem);
    return;
  }
  if (!parsed->is_object()) {
    engine::Log::Warning("{}: profile {} is not a JSON object; using the defaults", sdk_, path_);
    return;
  }
  root_ = std::move(*parsed);
  ok_ = true;
}

// The key is noted even if the member is absent or turns out to have the wrong type, so Finish
// does not report a badly typed member a second time as unknown. The pointer leads into root_ and
// must not outlive the reader.
const nlohmann::json* ProfileReader::Find(std::string_view key) {
  if (!ok_) return nullptr;
  seen_.emplace(key);
  const auto it = root_.find(key);
  return it == root_.end() ? nullptr : &*it;
}

void ProfileReader::Warn(std::string_view key, std::string_view problem) {
  engine::Log::Warning("{}: profile {}: \"{}\" {}; keeping the default", sdk_, path_, key, problem);
}

void ProfileReader::Read(std::string_view key, int& value, int min, int max) {
  const auto* member = Find(key);
  if (!member) return;
  if (!member->is_number_integer()) {
    Warn(key, "must be a whole number");
    return;
  }
  // Taken as 64 bits so that 3000000000 is compared with `max` as it stands, before the cast to
  // int could change it.
  const auto number = member->get<std::int64_t>();
  if (number < min || number > max) {
    Warn(key, fmt::format("must be between {} and {}", min, max));
    return;
  }
  value = static_cast<int>(number);
}

void ProfileReader::Read(std::string_view key, bool& value) {
  const auto* member = Find(key);
  if (!member) return;
  if (!member->is_boolean()) {
    Warn(key, "must be true or false");
    return;
  }
  value = member->get<bool>();
}

// On false, `value` is untouched; ReadName relies on the result to skip parsing.
bool ProfileReader::ReadText(std::string_view key, std::string& value) {
  const auto* member = Find(key);
  if (!member) return false;
  if (!member->is_string()) {
    Warn(key, "must be a string");
    return false;
  }
  value = member->get<std::string>();
  return true;
}

void ProfileReader::Read(std::string_view key, std::string& value) { ReadText(key, value); }

void ProfileReader::Finish() {
  if (!ok_) return;
  for (const auto& [key, member] : root_.items()) {
    if (!seen_.contains(key)) engine::Log::Warning("{}: profile {}: unknown member \"{}\" ignored", sdk_, path_, key);
  }
}

}  // namespace sdk
