#pragma once
// The native bridge: named classes with static operations called by name, and
// messages from native code to named scene objects. It stands in for the
// phone's Java bridge, so the game calls platform code the same way on every
// build.
//
//   auto country = sdk::AsString(sdk::Bridge::CallStatic("java.util.Locale", "getDefault.getCountry"));
//   sdk::Bridge::SendMessage("AdsManager", "ANRDetected", info);   // any thread
//
// Process-wide. Registration, messages and the call journal are safe from any
// thread; CallStatic runs the operation on the calling thread (the main thread
// in the game) and logs there. Messages reach the sink only when the main
// thread drains engine::MainThreadQueue. Reset() restores the built-in classes.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using BridgeArg = std::variant<bool, int, std::string, std::vector<std::string>>;
using BridgeArgs = std::vector<BridgeArg>;
using BridgeValue = std::variant<bool, int, std::string>;
// Empty for operations that return nothing and for failed calls.
using BridgeResult = std::optional<BridgeValue>;
using StaticMethod = std::function<BridgeResult(const BridgeArgs&)>;
using MessageSink = std::function<void(std::string object, std::string method, std::string arg)>;

struct BridgeCall {
  std::string className;
  std::string method;
  BridgeArgs args;
};

class Bridge {
 public:
  // Adds or replaces one operation of a class (the class appears with it).
  static void Register(std::string className, std::string method, StaticMethod operation);
  static void Unregister(std::string_view className);
  static bool HasClass(std::string_view className);

  // An unknown class or operation logs a warning and answers nothing.
  static BridgeResult CallStatic(std::string_view className, std::string_view method, const BridgeArgs& args = {});

  // Delivers `arg` to `method` of the scene object `object` through the sink,
  // on the main thread at its next drain.
  static void SendMessage(std::string object, std::string method, std::string arg);
  // The game layer installs the object lookup here; an empty sink detaches it.
  static void SetMessageSink(MessageSink sink);

  // The country that "java.util.Locale" answers instead of the desktop's
  // ("--country XX"). A two-letter code; "" removes the override. Anything else
  // is refused with a warning.
  static bool SetCountryOverride(std::string_view country);

  // The latest calls, oldest first (bounded), for tests of platform calls.
  static std::vector<BridgeCall> Calls();
  static void ClearCalls();

  // Built-in classes only, no sink, no override, empty journal.
  static void Reset();

  static constexpr std::size_t kJournalSize = 256;
};

// Handle of one named native class.
class NativeClass {
 public:
  explicit NativeClass(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool Exists() const { return Bridge::HasClass(name_); }
  BridgeResult CallStatic(std::string_view method, const BridgeArgs& args = {}) const {
    return Bridge::CallStatic(name_, method, args);
  }

 private:
  std::string name_;
};

// Typed reads of an answer; empty when absent or of another type.
std::optional<std::string> AsString(const BridgeResult& result);
std::optional<int> AsInt(const BridgeResult& result);
std::optional<bool> AsBool(const BridgeResult& result);

}  // namespace sdk
