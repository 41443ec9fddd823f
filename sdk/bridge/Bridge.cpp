/*
 * Routes calls by name to registered functions, and messages from any thread to one sink on the
 * main thread. All state sits in a single struct behind one mutex. Public entry points reach it
 * through Ready(), which installs the built-in classes on first use. Functions and the sink are
 * copied out under the lock and run after it is released, so they may call the bridge again.
 */
#include "sdk/bridge/Bridge.hpp"

#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "sdk/bridge/Locale.hpp"

namespace sdk {
namespace {

using Methods = std::map<std::string, StaticMethod, std::less<>>;

struct BridgeState {
  std::mutex mutex;
  // The transparent comparator lets lookups take a string_view without building a string.
  std::map<std::string, Methods, std::less<>> classes;
  MessageSink sink;
  std::optional<std::string> countryOverride;
  std::deque<BridgeCall> journal;
};

BridgeState& State() {
  // Created on first use, so registering from another static initialiser does not depend on
  // initialisation order.
  static BridgeState state;
  return state;
}

// Takes the lock itself, so it must not be called with the lock held. The country operation can
// use it because CallStatic has released the lock by then.
std::optional<std::string> OverrideCountry() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.countryOverride;
}

// The classes a phone always has. Callers hold the state's lock.
void AddBuiltIns(BridgeState& s) {
  s.classes["java.util.Locale"]["getDefault.getCountry"] = [](const BridgeArgs&) -> BridgeResult {
    auto country = OverrideCountry();
    // The environment is asked only without an override. With override "DE" and LANG "ru_RU.UTF-8"
    // the answer is "DE"; without it, and with LC_ALL and LC_MESSAGES unset, it is "RU".
    if (!country) country = CountryFromEnvironment([](const char* name) { return std::getenv(name); });
    if (!country) return std::nullopt;
    return BridgeValue(*country);
  };
  // The Audience Network's data-processing options: nothing to do on a desktop;
  // the call journal is what tests look at.
  s.classes["com.facebook.ads.AdSettings"]["setDataProcessingOptions"] = [](const BridgeArgs& args) -> BridgeResult {
    if (args.size() != 1 || !std::holds_alternative<std::vector<std::string>>(args[0])) {
      engine::Log::Warning("bridge: setDataProcessingOptions expects one list of strings");
    }
    return std::nullopt;
  };
}

struct BuiltInsOnce {
  BuiltInsOnce() {
    // Must use State() and not Ready(): Ready() is still initialising its static at this point,
    // and entering it again would be undefined behaviour.
    auto& s = State();
    std::lock_guard lock(s.mutex);
    AddBuiltIns(s);
  }
};

BridgeState& Ready() {
  static BuiltInsOnce once;
  return State();
}

}  // namespace

void Bridge::Register(std::string className, std::string method, StaticMethod operation) {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  // Both subscripts create missing entries, so the first operation also creates its class, and a
  // repeated name replaces the earlier function.
  s.classes[std::move(className)][std::move(method)] = std::move(operation);
}

void Bridge::Unregister(std::string_view className) {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  // Found first and erased by iterator, because erasing a map entry directly by string_view needs
  // C++23.
  if (const auto it = s.classes.find(className); it != s.classes.end()) s.classes.erase(it);
}

bool Bridge::HasClass(std::string_view className) {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  return s.classes.contains(className);
}

BridgeResult Bridge::CallStatic(std::string_view className, std::string_view method, const BridgeArgs& args) {
  auto& s = Ready();
  // A copy, so the function object survives if another thread replaces or unregisters it before
  // the call. Objects it captured by pointer get no such protection.
  StaticMethod operation;
  bool classFound = false;
  {
    std::lock_guard lock(s.mutex);
    if (const auto cls = s.classes.find(className); cls != s.classes.end()) {
      classFound = true;
      if (const auto op = cls->second.find(method); op != cls->second.end()) operation = op->second;
    }
    // The journal is written before the lookup result is judged, so failed calls are recorded too.
    // At 256 entries the oldest is dropped before the new one is added.
    if (s.journal.size() == kJournalSize) s.journal.pop_front();
    s.journal.push_back({std::string(className), std::string(method), args});
  }
  if (!classFound) {
    engine::Log::Warning("bridge: no native class \"{}\"", className);
    return std::nullopt;
  }
  // Also reached when an empty function was registered under this name.
  if (!operation) {
    engine::Log::Warning("bridge: native class \"{}\" has no static operation \"{}\"", className, method);
    return std::nullopt;
  }
  // Outside the lock: an operation may take long ("forceANR") or call back in.
  return operation(args);
}

void Bridge::SendMessage(std::string object, std::string method, std::string arg) {
  engine::MainThreadQueue::Post([object = std::move(object), method = std::move(method), arg = std::move(arg)] {
    // The sink is looked up at delivery, not when posting, so a message posted before the sink is
    // installed still arrives if one is set by the drain.
    MessageSink sink;
    {
      auto& s = Ready();
      std::lock_guard lock(s.mutex);
      sink = s.sink;
    }
    if (!sink) {
      engine::Log::Warning("bridge: no message sink; {}.{} dropped", object, method);
      return;
    }
    sink(object, method, arg);
  });
}

void Bridge::SetMessageSink(MessageSink sink) {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

bool Bridge::SetCountryOverride(std::string_view country) {
  // Stays empty for "", which clears the override below. "ru" is stored as "RU", while "rus" is
  // refused and leaves the previous override in place.
  std::optional<std::string> code;
  if (!country.empty()) {
    code = NormalizeCountry(country);
    if (!code) {
      engine::Log::Warning("bridge: country \"{}\" is not a two-letter code; ignored", country);
      return false;
    }
  }
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  s.countryOverride = std::move(code);
  return true;
}

std::vector<BridgeCall> Bridge::Calls() {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  return {s.journal.begin(), s.journal.end()};
}

void Bridge::ClearCalls() {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  s.journal.clear();
}

void Bridge::Reset() {
  auto& s = Ready();
  std::lock_guard lock(s.mutex);
  // Drops operations registered by others as well; they must register again. The built-ins are
  // added back by hand because Ready() installs them only once, and under the same lock, so no
  // thread sees the table without them.
  s.classes.clear();
  AddBuiltIns(s);
  s.sink = nullptr;
  s.countryOverride.reset();
  s.journal.clear();
}

namespace {

template <class T>
std::optional<T> As(const BridgeResult& result) {
  // The type must match exactly, with no conversion: a bool answer read as int is empty. Checking
  // first also keeps std::get from throwing.
  if (!result || !std::holds_alternative<T>(*result)) return std::nullopt;
  return std::get<T>(*result);
}

}  // namespace

std::optional<std::string> AsString(const BridgeResult& result) { return As<std::string>(result); }
std::optional<int> AsInt(const BridgeResult& result) { return As<int>(result); }
std::optional<bool> AsBool(const BridgeResult& result) { return As<bool>(result); }

}  // namespace sdk
