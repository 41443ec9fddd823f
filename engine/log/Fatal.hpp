#pragma once
// For what the engine cannot go on without ("there must be one runtime"):
// one line on stderr saying what is missing, then abort, in every build
// type. Bad input never comes here; it gets a log line and a safe default.
//
//   engine::Require(current_ != nullptr, "no engine::Runtime: make one before using objects or scenes");

#include <string_view>

namespace engine {

[[noreturn]] void Fatal(std::string_view message);

inline void Require(bool ok, std::string_view message) {
  if (!ok) [[unlikely]]
    Fatal(message);
}

}  // namespace engine
