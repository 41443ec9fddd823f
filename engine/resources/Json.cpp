#include "engine/resources/Json.hpp"

#include "engine/log/Log.hpp"

namespace engine::json_detail {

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

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    Log::Error("json: {}: empty text", what);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const std::exception& error) {
    Log::Error("json: {}: invalid JSON: {}", what, CleanMessage(error));
  } catch (...) {
    Log::Error("json: {}: invalid JSON", what);
  }
  return std::nullopt;
}

}  // namespace engine::json_detail
