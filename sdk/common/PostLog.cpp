/*
 * Moves the text into the posted task, so nothing refers to the caller's string afterwards.
 */
#include "sdk/common/PostLog.hpp"

#include <utility>

#include "engine/thread/MainThreadQueue.hpp"

namespace sdk {

void PostLog(engine::LogLevel level, std::string text) {
  engine::MainThreadQueue::Post([level, text = std::move(text)] { engine::Log::Write(level, text); });
}

}  // namespace sdk
