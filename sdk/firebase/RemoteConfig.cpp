#include "sdk/firebase/RemoteConfig.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "sdk/common/PostLog.hpp"
#include "sdk/web/HttpGet.hpp"

namespace sdk {
namespace {

constexpr std::size_t kMaxSourceBytes = 4u << 20;

bool IsAddress(std::string_view source) {
  return source.starts_with("http://") || source.starts_with("https://") || source.starts_with("file://");
}

// Fills `text`, or `error` with why the source could not be read.
bool ReadSource(const std::string& source, const std::atomic<bool>& stop, std::string& text, std::string& error) {
  if (IsAddress(source)) {
    HttpLimits limits;
    limits.maxBodyBytes = kMaxSourceBytes;
    const auto response = HttpGet(source, limits, &stop);
    if (response.result != WebResult::Success) {
      error = response.error;
      return false;
    }
    text.assign(response.body.begin(), response.body.end());
    return true;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSourceBytes) {
      error = "is larger than 4 MiB";
      return false;
    }
  }
  return true;
}

}  // namespace

RemoteConfig::RemoteConfig(FirebaseProfile profile) : profile_(std::move(profile)) {
  if (profile_.remoteSource.empty()) profile_.remoteSource = ShippedSource();
}

std::string RemoteConfig::ShippedSource() { return SM_ASSETS_DIR "/config/remote_config.json"; }

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_.clear();
  for (auto& [key, value] : defaults) defaults_.emplace(key, std::move(value));
}

std::string RemoteConfig::GetString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (const auto it = activated_.find(key); it != activated_.end()) return it->second;
  if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

void RemoteConfig::FetchAndActivate(std::function<void(FetchTask)> done) {
  worker_.Post(
      [this, done = std::move(done)] {
        FetchTask task = FetchNow();
        if (worker_.StopRequested()) return;
        done(std::move(task));
      },
      std::chrono::milliseconds(profile_.fetchLatencyMs));
}

// On the worker thread.
FetchTask RemoteConfig::FetchNow() {
  switch (profile_.fetchOutcome) {
    case FetchOutcome::Cancel: return {TaskState::Cancelled, false, "fetch cancelled"};
    case FetchOutcome::Fault: return {TaskState::Faulted, false, "fetch faulted"};
    case FetchOutcome::Failure: return {TaskState::Completed, false, ""};
    case FetchOutcome::Success: break;
  }
  const auto& source = profile_.remoteSource;
  std::string text;
  std::string error;
  if (!ReadSource(source, worker_.StopFlag(), text, error)) {
    if (worker_.StopRequested()) return {TaskState::Cancelled, false, "service closed"};
    PostLog(engine::LogLevel::Warning, fmt::format("remote config: fetch failed, {}: {}", source, error));
    return {TaskState::Faulted, false, std::move(error)};
  }
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    const char* why = json.is_discarded() ? "is not valid JSON" : "is not a JSON object";
    PostLog(engine::LogLevel::Warning, fmt::format("remote config: fetch failed, {} {}", source, why));
    return {TaskState::Faulted, false, fmt::format("source {}", why)};
  }
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : json.items()) {
    // A member given as JSON rather than as a string is read as its JSON text.
    values[key] = value.is_string() ? value.get<std::string>()
                                    : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  std::lock_guard lock(mutex_);
  activated_ = std::move(values);
  return {TaskState::Completed, true, ""};
}

}  // namespace sdk
