#pragma once
// The simulated attribution SDK: ad-revenue reports, each recorded as one line
// of "attribution.jsonl" in the data folder and kept in memory.
//
//   sdk::attribution::Attribution attribution(dataDir);    // the service host
//   sdk::attribution::AdRevenue report{"Admob", "EUR", 1.234567};
//   report.networkName = adapterClassName;
//   sdk::attribution::Attribution::Instance()->AdRevenue(report);
//
// Safe from any thread. Without a data folder only memory is kept.
// Instance() is the first one alive, null before and after.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace sdk::attribution {

// The keys are those of the journal line.
struct AdRevenue {
  std::string adPlatform{};  // "ad_platform"
  std::string currency{};    // "ad_currency"
  double revenue = 0;      // "ad_revenue"
  std::string networkName{};    // "ad_mediation_platform"
  std::string adUnitId{};       // "ad_unit_id"
  std::string adUnitName{};     // "ad_unit_name"
  std::string impressionId{};   // "ad_impression_id"
  std::string placementName{};  // "ad_placement_name"
  std::string adType{};         // "ad_type"
  bool operator==(const AdRevenue&) const = default;
};

class Attribution {
 public:
  explicit Attribution(const std::filesystem::path& dataDir);
  ~Attribution();
  Attribution(const Attribution&) = delete;
  Attribution& operator=(const Attribution&) = delete;

  static Attribution* Instance();

  void AdRevenue(const attribution::AdRevenue& report);
  std::vector<attribution::AdRevenue> Reports() const;

  static constexpr const char* kJournalName = "attribution.jsonl";

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  std::ofstream file_;
  std::vector<attribution::AdRevenue> reports_;
  static std::atomic<Attribution*> instance_;
};

std::string ToJsonLine(const AdRevenue& report);

}  // namespace sdk::attribution
