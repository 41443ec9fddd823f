#pragma once
// The analytics service: records every event, in sending order, to
// "analytics.jsonl" in the data folder (one JSON object per line) and to memory.
//
//   analytics.LogEvent("ANR", {{"count", "1"}});
//
// Safe from any thread. The file is opened for appending when the recorder is
// made and stays open for its lifetime; without a data folder only memory is
// kept.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  // An empty `dataDir` records to memory only. Call on the main thread (a
  // folder that cannot be written is logged).
  explicit Analytics(const std::filesystem::path& dataDir);

  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
  void LogEvent(std::string name, std::string parameter, AnalyticsValue value) {
    LogEvent(std::move(name), {{std::move(parameter), std::move(value)}});
  }

  std::vector<AnalyticsEvent> Events() const;
  const std::filesystem::path& JournalPath() const { return path_; }

  static constexpr const char* kJournalName = "analytics.jsonl";

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  std::ofstream file_;
  bool writeFailed_ = false;
  std::vector<AnalyticsEvent> events_;
};

// One journal line, as written to the file.
std::string ToJsonLine(const AnalyticsEvent& event);

}  // namespace sdk
