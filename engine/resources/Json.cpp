/*
 * Checks and parses JSON text, and builds the error messages for the templates that fill records.
 * Text passes ShapeProblem before the parser; TryParse hands back the reason for a refusal, and
 * Parse turns that reason into a log line. While a record is filled, Mismatch and OutOfRange throw
 * a ReadError, the enclosing levels add their segments to its path on the way out, and LogFailure
 * writes path and message together.
 */
#include "engine/resources/Json.hpp"

#include "engine/log/Log.hpp"

namespace engine::json_detail {

// Called from the innermost level outwards, so each segment goes in front. For a bad colour in a
// list: "color", then "[2].color", then "options[2].color"; no dot is put before a bracket or
// after the last segment.
void ReadError::Within(std::string_view segment) {
  const bool joined = path_.empty() || path_.front() == '[';
  path_ = std::string(segment) + (joined ? "" : ".") + path_;
}

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    default: return value.type_name();
  }
}

void Mismatch(const nlohmann::json& value, std::string_view expected) {
  throw ReadError(fmt::format("expected {}, found {}", expected, Describe(value)));
}

void OutOfRange(const nlohmann::json& value) { throw ReadError(fmt::format("{} is out of range", value.dump())); }

// Drops the library's bracketed prefix, so "[json.exception.type_error.302] type must be number"
// becomes "type must be number". Other messages pass unchanged.
std::string CleanMessage(const std::exception& error) {
  std::string_view text = error.what();
  if (text.starts_with("[json.exception.")) {
    if (const auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

void RequireObject(const nlohmann::json& value) {
  if (!value.is_object()) Mismatch(value, "an object");
}

void LogFailure(std::string_view what, std::string_view path, std::string_view message) {
  if (path.empty()) {
    Log::Error("json: {}: {}", what, message);
  } else {
    Log::Error("json: {}: member {}: {}", what, path, message);
  }
}

namespace {

// Looks over the raw text before the parser sees it. The parser itself would
// cope with deep nesting, but the document it builds could not be written or
// walked; and it takes a NUL byte for the end of the text, so whatever follows
// one would pass unseen and be lost at the next save.
std::string ShapeProblem(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') return fmt::format("a NUL byte at offset {}", i);
    if (inString) {
      // The character after a backslash is skipped whatever it is: in \" the quote does not end
      // the string, while in \\" the second backslash uses up the escape and the quote does.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > Json::kMaxDepth) return fmt::format("nested deeper than {} levels", Json::kMaxDepth);
    } else if (c == ']' || c == '}') {
      // A surplus closer takes the depth below zero; that is left to the parser, which rejects
      // such text.
      --depth;
    }
  }
  return {};
}

}  // namespace

std::optional<nlohmann::json> TryParse(std::string_view text, std::string& problem) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problem = "empty text";
    return std::nullopt;
  }
  problem = ShapeProblem(text);
  if (!problem.empty()) return std::nullopt;
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& error) {
    problem = CleanMessage(error);
  } catch (...) {
    problem = "unknown failure";
  }
  return std::nullopt;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what) {
  std::string problem;
  auto json = TryParse(text, problem);
  if (json) return json;
  // Compares with the exact wording TryParse sets, so the two must change together.
  if (problem == "empty text") {
    Log::Error("json: {}: empty text", what);
  } else {
    Log::Error("json: {}: invalid JSON: {}", what, problem);
  }
  return std::nullopt;
}

}  // namespace engine::json_detail
