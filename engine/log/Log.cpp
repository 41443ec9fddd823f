/*
 * Sends each line to stderr, while echo is on, and then to the attached sinks in the order they
 * were added. The sink list, the next id and the echo flag share one state, built at first use so
 * that logging also works during static initialisation. LogCapture is itself a sink, attached for
 * as long as its object lives.
 */
#include "engine/log/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  Log::SinkId id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  Log::SinkId nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  if (state.echo) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  // A sink may add or remove sinks; walk a copy of the ids.
  const LogLine line{level, text};
  // The copy holds the callbacks too: a sink added during this call first gets the next line, and
  // one removed still gets this one.
  const auto sinks = state.sinks;
  for (const auto& entry : sinks) entry.sink(line);
}

Log::SinkId Log::AddSink(Sink sink) {
  auto& state = State();
  const SinkId id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(SinkId id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetEcho(bool echo) { State().echo = echo; }

// The text is copied because LogLine only views it.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogLine& line) { lines.push_back({line.level, std::string(line.text)}); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const Entry& e) { return e.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
