/*
 * Keeps ad requests in memory and, when the data folder is usable, in a journal file, and passes
 * each on to a process-wide listener. Record stores under the audit's own lock, then calls the
 * listener with no lock held.
 */
#include "sdk/adnet/AdAudit.hpp"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.hpp"

namespace sdk {
namespace {

struct ListenerSlot {
  std::mutex mutex;
  AdAudit::Listener listener;
};

ListenerSlot& Slot() {
  static auto* slot = new ListenerSlot();  // records may come during static teardown
  return *slot;
}

}  // namespace

std::string ToJsonLine(const AdRequestRecord& r) {
  nlohmann::ordered_json line;
  line["network"] = r.network;
  line["format"] = std::string(ToString(r.kind));
  line["unit_id"] = r.unitId;
  line["child_directed"] = r.childDirected;
  line["max_content_rating"] = r.maxContentRating;
  // Set first so that a record without extras still has the member, as {}.
  line["extras"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : r.extras) line["extras"][key] = value;
  // Line breaks inside strings are escaped, so a record stays on one line. Bytes that are not
  // valid UTF-8 are replaced, where the default would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AdAudit::AdAudit(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  path_ = dataDir / kJournalName;
  file_.open(path_, std::ios::app | std::ios::binary);
  if (!file_) engine::Log::Warning("ads: cannot write {}; ad requests are kept in memory only", path_.string());
}

void AdAudit::Record(const AdRequestRecord& record) {
  {
    std::lock_guard lock(mutex_);
    if (file_.is_open() && file_) {
      file_ << ToJsonLine(record) << '\n';
      file_.flush();
    }
    records_.push_back(record);
  }
  Listener listener;
  {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // Copied out so that the listener can itself call Record or SetListener without deadlocking.
    listener = slot.listener;
  }
  if (listener) listener(record);
}

std::vector<AdRequestRecord> AdAudit::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

void AdAudit::SetListener(Listener listener) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.listener = std::move(listener);
}

}  // namespace sdk
