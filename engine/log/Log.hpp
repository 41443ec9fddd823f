#pragma once
// The console: every line the system logs goes through here, to stderr by
// default and to whatever sinks are attached (the transcript, tests).
//
//   engine::Log::Warning("settings: {} is corrupt", path);
//
// Main thread only, like the rest of the engine; worker threads hand their
// messages to the main thread first.

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Log, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string_view text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;
  using SinkId = std::uint32_t;

  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Log, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // Whether lines also go to stderr (the headless transcript turns it off and
  // prints its own JSON lines instead).
  static void SetEcho(bool echo);
};

// Records every line while alive; tests read `lines`.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    LogLevel level;
    std::string text;
  };
  std::vector<Entry> lines;

  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  Log::SinkId id_;
};

}  // namespace engine
