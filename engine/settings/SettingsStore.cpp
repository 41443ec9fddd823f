#include "engine/settings/SettingsStore.hpp"

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/settings/AtomicFile.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Valid UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing
// past U+10FFFF. The JSON writer refuses anything else.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// nlohmann prefixes its messages with "[json.exception.x.y] ".
std::string Reason(const std::exception& error) {
  std::string_view text = error.what();
  if (text.starts_with("[json.exception.")) {
    if (const auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// The shortest decimal that reads back as the same float, so the file says
// 0.1 rather than 0.10000000149011612.
Json FloatToJson(float value) {
  const double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
  return static_cast<float>(shortest) == value ? Json(shortest) : Json(static_cast<double>(value));
}

std::optional<int> IntFromJson(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  return std::nullopt;
}

std::optional<float> FloatFromJson(const Json& value) {
  if (!value.is_number_float()) return std::nullopt;
  const auto number = static_cast<float>(value.get<double>());
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves a bad file out of the way under a name no earlier copy uses, so the
// next save cannot destroy what the player had.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (std::filesystem::exists(candidate, error) || std::filesystem::is_symlink(candidate, error)) continue;
    std::filesystem::rename(file, candidate, error);
    if (!error) return candidate;
    std::filesystem::copy_file(file, candidate, error);
    return error ? std::filesystem::path() : candidate;
  }
  return {};
}

const char* TypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_float: return "a decimal number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::boolean: return "a true/false value";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::null: return "null";
    default: return value.type_name();
  }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
  RemoveStaleTemporaries(file_);
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    Log::Info("settings: no {} yet, starting fresh", file_.string());
    return;
  }

  if (std::filesystem::is_directory(file_, error)) {
    Log::Warning("settings: {} is a folder, starting from defaults", file_.string());
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream buffer;
  if (in) buffer << in.rdbuf();
  const std::string text = buffer.str();

  Json root;
  std::string problem;
  if (!in) {
    problem = "it cannot be read";
  } else if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "the file is empty";
  } else {
    try {
      root = Json::parse(text);
      if (!root.is_object()) problem = fmt::format("expected an object, found {}", TypeName(root));
    } catch (const std::exception& e) {
      problem = Reason(e);
    }
  }
  if (!problem.empty()) {
    const auto kept = KeepAside(file_);
    if (kept.empty()) {
      Log::Warning("settings: {} is corrupt ({}); it could not be kept aside and the next save replaces it; "
                   "starting from defaults",
                   file_.string(), problem);
    } else {
      Log::Warning("settings: {} is corrupt ({}); kept as {}, starting from defaults", file_.string(), problem,
                   kept.filename().string());
    }
    return;
  }

  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (auto number = IntFromJson(value)) {
      values_.emplace(key, *number);
    } else if (auto decimal = FloatFromJson(value)) {
      values_.emplace(key, *decimal);
    } else {
      Log::Warning("settings: {}: \"{}\" holds {} that cannot be read; it is kept in the file untouched",
                   file_.string(), key, value.is_number() ? "a number out of range" : TypeName(value));
      foreign_.emplace(key, value.dump());
    }
  }
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(fallback);
}

bool SettingsStore::Accepts(std::string_view key, std::string_view what) const {
  if (IsValidUtf8(key)) return true;
  Log::Warning("settings: refusing {} under a key that is not valid UTF-8", what);
  return false;
}

void SettingsStore::Put(std::string_view key, Value value) {
  if (const auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (Accepts(key, "an integer")) Put(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("settings: refusing the non-finite float {} for \"{}\"", value, key);
    return;
  }
  if (Accepts(key, "a float")) Put(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!Accepts(key, "a text")) return;
  if (!IsValidUtf8(value)) {
    Log::Warning("settings: refusing a text for \"{}\" that is not valid UTF-8", key);
    return;
  }
  Put(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    dirty_ = true;
  }
  if (const auto it = foreign_.find(key); it != foreign_.end()) {
    foreign_.erase(it);
    dirty_ = true;
  }
}

void SettingsStore::DeleteAll() {
  dirty_ = dirty_ || !values_.empty() || !foreign_.empty();
  values_.clear();
  foreign_.clear();
}

bool SettingsStore::Save() {
  std::string text;
  try {
    Json root = Json::object();
    for (const auto& [key, raw] : foreign_) root[key] = Json::parse(raw);
    for (const auto& [key, value] : values_) {
      if (const int* number = std::get_if<int>(&value)) {
        root[key] = *number;
      } else if (const float* decimal = std::get_if<float>(&value)) {
        root[key] = FloatToJson(*decimal);
      } else {
        root[key] = std::get<std::string>(value);
      }
    }
    text = root.dump(2) + "\n";
  } catch (const std::exception& e) {
    Log::Error("settings: cannot encode {}: {}", file_.string(), Reason(e));
    return false;
  }
  if (!WriteFileAtomically(file_, text)) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
