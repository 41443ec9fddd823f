/*
 * Keeps events in a vector and, given a data folder, also appends each one to a journal as a line
 * of JSON. One mutex spans the file write and the vector, so both hold events in the same order.
 * After the first failure writeFailed_ ends journal writes for good, while memory goes on
 * recording.
 */
#include "sdk/firebase/Analytics.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/log/Log.hpp"
#include "sdk/common/PostLog.hpp"

namespace sdk {

std::string ToJsonLine(const AnalyticsEvent& event) {
  // Parameters as a list: their order and repeated names survive.
  auto params = nlohmann::json::array();
  for (const auto& p : event.parameters) {
    nlohmann::json value;
    // The held type decides the JSON type: a string 1 is written as "1", an integer 1 as 1.
    std::visit([&value](const auto& v) { value = v; }, p.value);
    params.push_back({{"name", p.name}, {"value", std::move(value)}});
  }
  // An ordered_json keeps insertion order, so "event" comes before "params" whatever the names
  // sort to.
  nlohmann::ordered_json line;
  line["event"] = event.name;
  line["params"] = params;  // an ordered_json takes a copy of a json
  // Invalid UTF-8 in a name or value becomes U+FFFD instead of an exception.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Analytics::Analytics(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  std::error_code error;
  // The error is not examined, only kept from throwing: if the folder is missing, the open below
  // fails and reports it.
  std::filesystem::create_directories(dataDir, error);
  path_ = dataDir / kJournalName;
  file_.open(path_, std::ios::app | std::ios::binary);
  if (!file_) {
    engine::Log::Warning("analytics: cannot write {}; events are kept in memory only", path_.string());
    writeFailed_ = true;
  }
}

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::move(name), std::move(parameters)};
  std::lock_guard lock(mutex_);
  if (file_.is_open() && !writeFailed_) {
    file_ << ToJsonLine(event) << '\n';
    // Without the flush a line could sit in the buffer, and a write error would surface only at
    // some later event.
    file_.flush();
    if (!file_) {
      writeFailed_ = true;
      PostLog(engine::LogLevel::Warning,
              fmt::format("analytics: writing {} failed; events are kept in memory only", path_.string()));
    }
  }
  events_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> Analytics::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace sdk
