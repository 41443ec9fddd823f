#pragma once
// Logging for SDK code running off the main thread: the console is main-thread
// only, so the line is posted and appears at the next drain.
//
//   sdk::PostLog(engine::LogLevel::Warning, fmt::format("web: {} refused", url));

#include <string>

#include "engine/log/Log.hpp"

namespace sdk {

void PostLog(engine::LogLevel level, std::string text);

}  // namespace sdk
