#pragma once
// Fills records from JSON text by member name. Absent members keep their
// initial values, unknown members are ignored, and a member of the wrong type
// fails the whole read with one error line saying what and where. Nothing
// throws out of Read.
//
//   struct AdSettings { int TimeNoAds = 100; float TimeBetweenFullScreenAds = 30; };
//   SM_JSON_MEMBERS(AdSettings, TimeNoAds, TimeBetweenFullScreenAds)
//   std::optional<AdSettings> settings = engine::Json::Read<AdSettings>(text, "remote AdSettings");
//
// Member types read strictly: bool needs true/false; integers need a whole
// number in range (100.0 counts as whole); floats take any number; strings
// need text; std::vector, std::optional and nested records work member by
// member. Enumerations take their number unless they bring their own
// from_json. Any other type is read by its from_json, found by ADL.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Declares the members of `Type` to read; put it at namespace scope in the
// namespace of `Type`, after the type.
#define SM_JSON_MEMBERS(Type, ...)                                              \
  inline void from_json(const nlohmann::json& sm_json, Type& sm_record) {       \
    ::engine::json_detail::RequireObject(sm_json);                              \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SM_JSON_READ_MEMBER_, __VA_ARGS__)) \
  }
#define SM_JSON_READ_MEMBER_(member) ::engine::json_detail::ReadMember(sm_json, #member, sm_record.member);

namespace engine {

namespace json_detail {

// A read failure and the member path it happened at ("options[2].color").
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& message) : std::runtime_error(message) {}
  void Within(std::string_view segment);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string Describe(const nlohmann::json& value);
[[noreturn]] void Mismatch(const nlohmann::json& value, std::string_view expected);
[[noreturn]] void OutOfRange(const nlohmann::json& value);
std::string CleanMessage(const std::exception& error);
void RequireObject(const nlohmann::json& value);
void LogFailure(std::string_view what, std::string_view path, std::string_view message);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
concept HasOwnFromJson = requires(const nlohmann::json& json, T& value) { from_json(json, value); };

template <class T>
T WholeNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (!std::in_range<T>(number)) OutOfRange(value);
    return static_cast<T>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (!std::in_range<T>(number)) OutOfRange(value);
    return static_cast<T>(number);
  }
  if (!value.is_number_float()) Mismatch(value, "a whole number");
  const double number = value.get<double>();
  if (std::trunc(number) != number) Mismatch(value, "a whole number");
  // Compared as doubles against 2^digits, which converts exactly.
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (!(number >= (std::is_signed_v<T> ? -limit : 0.0) && number < limit)) OutOfRange(value);
  return static_cast<T>(number);
}

template <class T>
T AnyNumber(const nlohmann::json& value) {
  if (!value.is_number()) Mismatch(value, "a number");
  const double number = value.get<double>();
  if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) OutOfRange(value);
  return static_cast<T>(number);
}

// Runs `read`, naming `segment` in any failure that comes out of it.
template <class F>
void Within(std::string_view segment, F&& read) {
  try {
    std::forward<F>(read)();
  } catch (ReadError& error) {
    error.Within(segment);
    throw;
  } catch (const std::exception& error) {
    ReadError wrapped(CleanMessage(error));
    wrapped.Within(segment);
    throw wrapped;
  } catch (...) {
    ReadError wrapped("unknown failure");
    wrapped.Within(segment);
    throw wrapped;
  }
}

template <class T>
void ReadValue(const nlohmann::json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Mismatch(value, "true or false");
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    out = WholeNumber<T>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = AnyNumber<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Mismatch(value, "a text");
    out = value.get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) Mismatch(value, "a list");
    T items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      Within("[" + std::to_string(i) + "]", [&] { ReadValue(value[i], item); });
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
    } else {
      typename T::value_type inner{};
      ReadValue(value, inner);
      out = std::move(inner);
    }
  } else if constexpr (std::is_enum_v<T> && !HasOwnFromJson<T>) {
    out = static_cast<T>(WholeNumber<std::underlying_type_t<T>>(value));
  } else {
    value.get_to(out);
  }
}

template <class T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  Within(name, [&] { ReadValue(*it, field); });
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what);
std::optional<nlohmann::json> TryParse(std::string_view text, std::string& problem);

// Fills `record` in place; on failure it may be half filled.
template <class T>
bool Fill(const nlohmann::json& json, std::string_view what, T& record) {
  try {
    ReadValue(json, record);
    return true;
  } catch (const ReadError& error) {
    LogFailure(what, error.Path(), error.what());
  } catch (const std::exception& error) {
    LogFailure(what, {}, CleanMessage(error));
  } catch (...) {
    LogFailure(what, {}, "unknown failure");
  }
  return false;
}

}  // namespace json_detail

class Json {
 public:
  // Lists and objects nested deeper than this are refused before anything
  // recurses over them (the writer and the readers take one stack frame per
  // level, and a document of 100000 levels would overflow the stack).
  static constexpr int kMaxDepth = 256;

  // Nullopt (with one error line naming `what`) on invalid or empty JSON or a
  // member of the wrong type.
  template <class T>
  static std::optional<T> Read(std::string_view text, std::string_view what) {
    const auto json = json_detail::Parse(text, what);
    if (!json) return std::nullopt;
    T record{};
    if (!json_detail::Fill(*json, what, record)) return std::nullopt;
    return record;
  }

  // As Read, onto an existing record; on failure `record` is left as it was.
  template <class T>
  static bool ReadInto(std::string_view text, std::string_view what, T& record) {
    const auto json = json_detail::Parse(text, what);
    if (!json) return false;
    T filled = record;
    if (!json_detail::Fill(*json, what, filled)) return false;
    record = std::move(filled);
    return true;
  }

  // The parsed document, or nullopt with one error line. Refused as invalid:
  // empty text, nesting deeper than kMaxDepth, and any byte after the
  // document, a NUL included.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what) {
    return json_detail::Parse(text, what);
  }

  // As Parse, but without the log line: `problem` says why ("empty text",
  // "nested deeper than 256 levels", the parser's reason) for the caller's own.
  static std::optional<nlohmann::json> TryParse(std::string_view text, std::string& problem) {
    return json_detail::TryParse(text, problem);
  }
};

}  // namespace engine
