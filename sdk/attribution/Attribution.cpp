/*
 * Records revenue reports twice, as journal lines and in a vector, under one mutex so both keep
 * the same order. The constructor claims the global instance slot if it is free and opens the
 * journal. Each report is then serialised, written, flushed and remembered. If the journal cannot
 * be used, the in-memory list still grows.
 */
#include "sdk/attribution/Attribution.hpp"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.hpp"

namespace sdk::attribution {

std::atomic<Attribution*> Attribution::instance_{nullptr};

std::string ToJsonLine(const AdRevenue& r) {
  // The ordered variant keeps keys in insertion order; plain json would sort them.
  nlohmann::ordered_json line;
  line["ad_platform"] = r.adPlatform;
  line["ad_currency"] = r.currency;
  line["ad_revenue"] = r.revenue;
  // Only what the report carries: an AdMob report names no unit or placement.
  const std::pair<const char*, const std::string*> optional[] = {
      {"ad_mediation_platform", &r.networkName}, {"ad_unit_id", &r.adUnitId},           {"ad_unit_name", &r.adUnitName},
      {"ad_impression_id", &r.impressionId},     {"ad_placement_name", &r.placementName}, {"ad_type", &r.adType}};
  for (const auto& [key, value] : optional) {
    if (!value->empty()) line[key] = *value;
  }
  // Indent -1 keeps the object on one line, and line breaks inside strings are escaped. Invalid
  // UTF-8 is replaced, where the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Attribution::Attribution(const std::filesystem::path& dataDir) {
  Attribution* none = nullptr;
  instance_.compare_exchange_strong(none, this);
  if (dataDir.empty()) return;
  std::error_code error;
  // The error is not examined here: if the folder is missing, the open below fails and logs the
  // warning.
  std::filesystem::create_directories(dataDir, error);
  path_ = dataDir / kJournalName;
  file_.open(path_, std::ios::app | std::ios::binary);
  if (!file_) engine::Log::Warning("attribution: cannot write {}; reports are kept in memory only", path_.string());
}

Attribution::~Attribution() {
  Attribution* self = this;
  // Clears the slot only if it holds this object, so destroying a second instance leaves the first
  // one reachable.
  instance_.compare_exchange_strong(self, nullptr);
}

Attribution* Attribution::Instance() { return instance_.load(); }

void Attribution::AdRevenue(const attribution::AdRevenue& report) {
  std::lock_guard lock(mutex_);
  if (file_.is_open() && file_) {
    file_ << ToJsonLine(report) << '\n';
    // Flushed per report, so lines already handed over do not wait in the stream buffer if the
    // process dies.
    file_.flush();
  }
  reports_.push_back(report);
}

std::vector<AdRevenue> Attribution::Reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

}  // namespace sdk::attribution
