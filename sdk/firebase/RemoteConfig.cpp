/*
 * Fetches a JSON object from a local file or a web address and serves its members as strings, with
 * the caller's defaults behind them. FetchAndActivate posts the job to the worker, where FetchNow
 * reads the source, parses it and replaces activated_. The mutex is taken only for that last step,
 * so GetString does not wait for a slow read. A fetch that fails at any point leaves the values
 * activated earlier in place.
 */
#include "sdk/firebase/RemoteConfig.hpp"

#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/resources/AssetsDir.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/OutsideFile.hpp"
#include "sdk/common/PostLog.hpp"
#include "sdk/web/HttpGet.hpp"

namespace sdk {
namespace {

constexpr std::size_t kMaxSourceBytes = 4u << 20;

// The prefix test is case-sensitive; a source that matches neither prefix is handled as a file.
bool IsWebAddress(std::string_view source) { return source.starts_with("http://") || source.starts_with("https://"); }

// The -1 lets the caller test for a hex digit and convert it with the same function; 'a' and 'A'
// both give 10.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path a file:// address names, or "" when it names another
// machine. Read here rather than through the web client so that the same
// checks (regular files only, no blocking, a size cap) hold for both forms.
std::string PathOfFileAddress(std::string_view address) {
  std::string_view rest = address.substr(7);
  // Removes the 9 letters of the host but keeps the slash, so "localhost/tmp/x" becomes "/tmp/x".
  // Any other host leaves no leading slash and is refused below.
  if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  if (!rest.starts_with('/')) return "";
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // For "%20" this gives 2 * 16 + 0 = 32, a space, and the index moves past all three
    // characters. An incomplete or malformed escape, such as "%2" at the end or "%zz", is copied
    // as it stands.
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
      path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

// Fills `text`, or `error` with why the source could not be read.
bool ReadSource(const std::string& source, const std::atomic<bool>& stop, std::string& text, std::string& error) {
  if (IsWebAddress(source)) {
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
  std::string path = source;
  if (source.starts_with("file://")) {
    path = PathOfFileAddress(source);
    if (path.empty()) {
      error = "names a file on another machine";
      return false;
    }
  }
  auto file = engine::ReadOutsideFile(path, kMaxSourceBytes);
  if (!file.Ok()) {
    error = std::move(file.problem);
    return false;
  }
  text = std::move(file.text);
  return true;
}

}  // namespace

std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& why) {
  std::string problem;
  const auto json = engine::Json::TryParse(text, problem);
  if (!json || !json->is_object()) {
    // Worded to follow the name of the source, which FetchNow puts in front.
    why = json ? "is not a JSON object" : fmt::format("is not valid JSON ({})", problem);
    return std::nullopt;
  }
  RemoteValues values;
  // For example true becomes the text true and [1, 2] becomes [1,2], while a string loses its
  // quotes.
  for (const auto& [key, value] : json->items()) {
    // A member given as JSON rather than as a string is read as its JSON text.
    values[key] = value.is_string() ? value.get<std::string>()
                                    : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return values;
}

RemoteConfig::RemoteConfig(FirebaseProfile profile) : profile_(std::move(profile)) {
  // Settled once here, so the fetch itself has no empty source to deal with.
  if (profile_.remoteSource.empty()) profile_.remoteSource = ShippedSource();
}

std::string RemoteConfig::ShippedSource() { return (engine::AssetsDir::Path() / "config" / "remote_config.json").string(); }

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  // The new defaults replace the old set; keys from an earlier call do not linger.
  defaults_.clear();
  defaults_.insert(std::make_move_iterator(defaults.begin()), std::make_move_iterator(defaults.end()));
}

// An activated value wins even when it is empty. The result is also empty for an unknown key, so
// the caller cannot tell the two apart.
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
        // If the worker was told to stop during the fetch, `done` is not called at all.
        if (worker_.StopRequested()) return;
        done(std::move(task));
      },
      std::chrono::milliseconds(profile_.fetchLatencyMs));
}

// On the worker thread.
FetchTask RemoteConfig::FetchNow() {
  // The first three outcomes return without reading the source. Failure still counts as Completed,
  // and only the false beside it says that nothing was activated.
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
    // Tells a read that failed while the service was closing from a real fault: the first ends as
    // Cancelled, with no warning.
    if (worker_.StopRequested()) return {TaskState::Cancelled, false, "service closed"};
    PostLog(engine::LogLevel::Warning, fmt::format("remote config: fetch failed, {}: {}", source, error));
    return {TaskState::Faulted, false, std::move(error)};
  }
  std::string why;
  auto values = ParseRemoteValues(text, why);
  if (!values) {
    PostLog(engine::LogLevel::Warning, fmt::format("remote config: fetch failed, {} {}", source, why));
    return {TaskState::Faulted, false, fmt::format("source {}", why)};
  }
  std::lock_guard lock(mutex_);
  // The whole set is replaced, so a key that the new source no longer has falls back to its
  // default.
  activated_ = std::move(*values);
  return {TaskState::Completed, true, ""};
}

}  // namespace sdk
