#pragma once
// The audit trail of the simulated ad networks: every ad request that reaches
// them is one line of "ads.jsonl" in the data folder, and one call of the
// listener (the headless transcript shows it).
//
//   sdk::AdAudit::SetListener([](const sdk::AdRequestRecord& r) { ... });   // main thread
//   audit.Record({"admob", sdk::AdKind::Banner, unitId, "true", "G", extras});
//
// Record is safe from any thread and calls the listener on the calling
// thread (the networks record on the thread that asked, the main thread in
// the game). Without a data folder only memory is kept.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/adnet/AdKind.hpp"

namespace sdk {

struct AdRequestRecord {
  std::string network{};
  AdKind kind = AdKind::Banner;
  std::string unitId{};
  // "true", "false" or "unspecified".
  std::string childDirected{};
  // "" when none was set.
  std::string maxContentRating{};
  std::map<std::string, std::string> extras{};
  bool operator==(const AdRequestRecord&) const = default;
};

class AdAudit {
 public:
  using Listener = std::function<void(const AdRequestRecord&)>;

  explicit AdAudit(const std::filesystem::path& dataDir);

  void Record(const AdRequestRecord& record);
  std::vector<AdRequestRecord> Records() const;

  // One listener for the process; an empty one removes it.
  static void SetListener(Listener listener);

  static constexpr const char* kJournalName = "ads.jsonl";

 private:
  mutable std::mutex mutex_;
  std::filesystem::path path_;
  std::ofstream file_;
  std::vector<AdRequestRecord> records_;
};

// The record as a JSON object without the braces' surroundings: the journal
// line and the transcript's members.
std::string ToJsonLine(const AdRequestRecord& record);

}  // namespace sdk
