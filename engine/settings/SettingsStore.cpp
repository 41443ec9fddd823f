/*
 * Loads a JSON object into two maps, one of typed values and one of raw JSON text for members it
 * cannot read, and writes both back as one sorted object. The constructor loads; after that the
 * getters and setters work in memory until Save writes the file. A key sits in one map at a time,
 * since setting a value drops its raw entry. Changes raise the dirty flag, and only a successful
 * write lowers it.
 */
#include "engine/settings/SettingsStore.hpp"

#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/OutsideFile.hpp"
#include "engine/settings/AtomicFile.hpp"

namespace engine {
namespace {

using JsonValue = nlohmann::json;

// A settings file holds a few hundred short values; anything near this is not ours.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Valid UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing
// past U+10FFFF. The JSON writer refuses anything else.
bool IsValidUtf8(std::string_view text) {
  // A lead byte above ASCII sets the length, the first payload bits and the smallest code that
  // needs that length; each following byte adds six bits. E2 82 AC gives 0x2, 0x82, then 0x20AC,
  // which is at least 0x800 and passes. C0 80 gives 0, below 0x80, and is refused as overlong.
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
JsonValue FloatToJson(float value) {
  // If the text does not read back as the same float, as under a locale with a decimal comma, the
  // exact widened value is stored instead. Either way the library writes a double with a point or
  // an exponent, 1.0 rather than 1, so the next load finds a float again.
  const double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
  return static_cast<float>(shortest) == value ? JsonValue(shortest) : JsonValue(static_cast<double>(value));
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
// branch checks its own range. 3000000000 is above 2147483647 and gives nothing, which sends the
// member to the raw map.
std::optional<int> IntFromJson(const JsonValue& value) {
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

// Takes JSON decimals only, so a whole number too big for int is not rounded into a float.
std::optional<float> FloatFromJson(const JsonValue& value) {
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
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    // exists() follows links and reports a link with a missing target as absent; the second test
    // keeps the rename from overwriting such a link.
    if (std::filesystem::exists(candidate, error) || std::filesystem::is_symlink(candidate, error)) continue;
    std::filesystem::rename(file, candidate, error);
    if (!error) return candidate;
    // When the rename fails, a copy still preserves the contents, but the bad file stays in place
    // until a save replaces it.
    std::filesystem::copy_file(file, candidate, error);
    return error ? std::filesystem::path() : candidate;
  }
  return {};
}

const char* TypeName(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::number_float: return "a decimal number";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned: return "a whole number";
    case JsonValue::value_t::boolean: return "a true/false value";
    case JsonValue::value_t::string: return "a text";
    case JsonValue::value_t::array: return "a list";
    case JsonValue::value_t::object: return "an object";
    case JsonValue::value_t::null: return "null";
    default: return value.type_name();
  }
}

std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  return i;
}

// The end of the string literal starting at `i` (one past its closing quote).
std::size_t EndOfString(std::string_view text, std::size_t i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return text.size();
}

// Each top-level member of `text` (an object the parser has already accepted)
// as the exact bytes of its value, so values this build cannot read are
// written back as they came: a re-encoded 2^70 would lose digits. A key given
// twice keeps its last value, as the parser does.
std::map<std::string, std::string, std::less<>> RawMembers(std::string_view text) {
  std::map<std::string, std::string, std::less<>> members;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the parser skips a byte order mark too
  std::size_t i = SkipSpace(text, 0) + 1;                        // past '{'
  while (true) {
    i = SkipSpace(text, i);
    if (i >= text.size() || text[i] != '"') break;
    const std::size_t keyEnd = EndOfString(text, i);
    const std::string key = JsonValue::parse(text.substr(i, keyEnd - i)).get<std::string>();
    i = SkipSpace(text, keyEnd) + 1;  // past ':'
    const std::size_t start = SkipSpace(text, i);
    int depth = 0;
    // Scans to the comma or bracket that ends this value. In {"a": [1, 2] , "b": 3} the comma
    // after 1 is at depth 1 and is passed over, the one after the list is at depth 0 and stops the
    // scan, and the trim below drops the space before it, leaving [1, 2].
    for (i = start; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        // Strings are jumped whole, so brackets and commas inside them do not count. The minus one
        // makes up for the loop's own step.
        i = EndOfString(text, i) - 1;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    std::size_t end = i;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                           text[end - 1] == '\n')) {
      --end;
    }
    members.insert_or_assign(key, std::string(text.substr(start, end - start)));
    if (i < text.size() && text[i] == ',') ++i;
  }
  return members;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Runs once, from the constructor, and fills the maps directly rather than through Put, so a
// freshly loaded store has no unsaved changes. On each early return both maps stay empty and the
// getters give their fallbacks.
void SettingsStore::Load() {
  RemoveStaleTemporaries(file_);
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    Log::Info("settings: no {} yet, starting fresh", file_.string());
    return;
  }

  const OutsideFile read = ReadOutsideFile(file_, kMaxFileBytes);
  if (read.status == OutsideFile::Status::Folder || read.status == OutsideFile::Status::NotRegular) {
    // Nothing to keep aside; a save replaces whatever sits there if it can.
    Log::Warning("settings: {} {}, starting from defaults", file_.string(), read.problem);
    return;
  }

  JsonValue root;
  std::string problem;
  if (!read.Ok()) {
    problem = "it " + read.problem;
  } else if (read.text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "the file is empty";
  } else if (auto parsed = engine::Json::TryParse(read.text, problem)) {
    root = std::move(*parsed);
    if (!root.is_object()) problem = fmt::format("expected an object, found {}", TypeName(root));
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

  std::map<std::string, std::string, std::less<>> raw;
  const auto rawOf = [&](const std::string& key) -> const std::string& {
    // The raw scan is put off until a decimal or unreadable member needs it, then its result
    // serves the rest of the loop.
    if (raw.empty()) raw = RawMembers(read.text);
    return raw[key];
  };
  for (const auto& [key, value] : root.items()) {
    // The parser turns a whole number past 64 bits into a double; as a float
    // it would come back with other digits, so only decimals read as floats.
    const bool wholeInText =
        value.is_number_float() && rawOf(key).find_first_of(".eE") == std::string::npos;
    // So 5 becomes an int, and 0.5 and 1e5 become floats. 18446744073709551616 (2^64) arrives as a
    // double, but its text has no point or exponent, so it stays raw, as do lists, objects,
    // booleans and null.
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (auto number = IntFromJson(value)) {
      values_.emplace(key, *number);
    } else if (auto decimal = FloatFromJson(value); decimal && !wholeInText) {
      values_.emplace(key, *decimal);
    } else {
      Log::Warning("settings: {}: \"{}\" holds {} that cannot be read; it is kept in the file untouched",
                   file_.string(), key, value.is_number() ? "a number out of range" : TypeName(value));
      const std::string& text = rawOf(key);
      foreign_.emplace(key, text.empty() ? value.dump() : text);
    }
  }
}

// The type must match exactly, with no conversion: after SetInt("x", 3), GetFloat("x", 1.5f) gives
// 1.5. Raw entries are not looked at, so their keys read as the fallback too.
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
  // Save inserts raw entries first and does not overwrite them, so one left here would win over
  // the new value.
  if (const auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (Accepts(key, "an integer")) Put(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity: the library writes them as null, which the next load could not
  // read as a float.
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

// Sees typed values only: a key held as raw text reports false, although Save still writes it and
// DeleteKey would remove it.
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
  // Worked out before the maps are cleared. Emptying an already empty store is no change, but a
  // flag raised earlier must stay up.
  dirty_ = dirty_ || !values_.empty() || !foreign_.empty();
  values_.clear();
  foreign_.clear();
}

bool SettingsStore::Save() {
  // Written by hand rather than by the JSON library so that foreign entries
  // keep their exact bytes; the layout is the library's two-space one.
  std::map<std::string_view, std::string> members;
  // The views in `members` point at keys owned by foreign_ and values_, so neither map may change
  // until the text is built.
  try {
    for (const auto& [key, raw] : foreign_) members.emplace(key, raw);
    for (const auto& [key, value] : values_) {
      if (const int* number = std::get_if<int>(&value)) {
        members.emplace(key, JsonValue(*number).dump());
      } else if (const float* decimal = std::get_if<float>(&value)) {
        members.emplace(key, FloatToJson(*decimal).dump());
      } else {
        members.emplace(key, JsonValue(std::get<std::string>(value)).dump());
      }
    }
  } catch (const std::exception& e) {
    Log::Error("settings: cannot encode {}: {}", file_.string(), Reason(e));
    return false;
  }
  std::string text = members.empty() ? "{}" : "{\n";
  for (const auto& [key, value] : members) {
    // A size of 2 means only the brace and its newline are there, so the first member gets no
    // comma. An empty store comes out as {} and a newline.
    if (text.size() > 2) text += ",\n";
    text += "  " + JsonValue(std::string(key)).dump() + ": " + value;
  }
  text += members.empty() ? "\n" : "\n}\n";
  if (!WriteFileAtomically(file_, text)) return false;
  // Reached only after a good write, so after a failed save Settings::Close still warns about the
  // changes.
  dirty_ = false;
  return true;
}

}  // namespace engine
