/*
 * Covers both directions of the bridge. Calls go by class and operation name to registered
 * handlers, and each one is journaled; messages go the other way, queued from any thread and
 * handed to the sink when the main thread drains its queue. The bridge and the queue are
 * process-wide, so the fixture resets both around each test.
 */
#include "sdk/bridge/Bridge.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"

namespace {

// Keeps the id of the delivering thread, so a test can tell where the sink ran.
struct Message {
  std::string object, method, arg;
  std::thread::id thread;
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }
  void TearDown() override {
    engine::MainThreadQueue::Clear();
    sdk::Bridge::Reset();
  }
  // Kept out of SetUp because one test needs a message to be sent while no sink is installed.
  void InstallRecordingSink() {
    sdk::Bridge::SetMessageSink([this](std::string object, std::string method, std::string arg) {
      messages.push_back({std::move(object), std::move(method), std::move(arg), std::this_thread::get_id()});
    });
  }
  std::vector<Message> messages;
};

// Sets LC_ALL for one test and puts the old value back.
class ScopedLcAll {
 public:
  ScopedLcAll() {
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
  }
  ~ScopedLcAll() {
    if (old_) {
      ::setenv("LC_ALL", old_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  void Set(const char* value) { ::setenv("LC_ALL", value, 1); }

 private:
  // Empty optional means the variable was not set, which the destructor restores differently from
  // a variable set to an empty string.
  std::optional<std::string> old_;
};

sdk::BridgeResult Country() { return sdk::Bridge::CallStatic("java.util.Locale", "getDefault.getCountry"); }

TEST_F(BridgeTest, LocaleCountryFollowsTheEnvironmentUnlessOverridden) {
  ScopedLcAll lcAll;
  lcAll.Set("ru_RU.UTF-8");
  EXPECT_EQ(sdk::AsString(Country()), "RU");
  // Changing the variable between two calls shows that the country is worked out anew on each
  // call, not remembered.
  lcAll.Set("C");
  EXPECT_EQ(Country(), std::nullopt);

  EXPECT_TRUE(sdk::Bridge::SetCountryOverride("de"));
  EXPECT_EQ(sdk::AsString(Country()), "DE");

  engine::LogCapture log;
  EXPECT_FALSE(sdk::Bridge::SetCountryOverride("DEU"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(sdk::AsString(Country()), "DE");  // a refused code leaves the last one

  // An empty code lifts the override. The environment decides again, and LC_ALL is still "C",
  // which names no country.
  EXPECT_TRUE(sdk::Bridge::SetCountryOverride(""));
  EXPECT_EQ(Country(), std::nullopt);
}

TEST_F(BridgeTest, UnknownClassOrOperationAnswersNothingWithAWarning) {
  engine::LogCapture log;
  EXPECT_EQ(sdk::Bridge::CallStatic("com.example.Missing", "run"), std::nullopt);
  // Here the class is known and only the operation is not, yet the answer is the same: nothing,
  // with one warning.
  EXPECT_EQ(sdk::Bridge::CallStatic("java.util.Locale", "getDefault.getVariant"), std::nullopt);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("com.example.Missing"));
  EXPECT_TRUE(log.Contains("getDefault.getVariant"));
}

TEST_F(BridgeTest, RegisteredOperationsGetTheirArgumentsAndMayCallBack) {
  sdk::Bridge::Register("test.Math", "add", [](const sdk::BridgeArgs& args) -> sdk::BridgeResult {
    return std::get<int>(args.at(0)) + std::get<int>(args.at(1));
  });
  sdk::Bridge::Register("test.Math", "describe", [](const sdk::BridgeArgs& args) -> sdk::BridgeResult {
    // Calling into the bridge from an operation must not deadlock.
    const auto sum = sdk::AsInt(sdk::Bridge::CallStatic("test.Math", "add", {2, 3}));
    return std::get<std::string>(args.at(0)) + std::to_string(sum.value_or(-1)) + (std::get<bool>(args.at(1)) ? "!" : "");
  });
  const sdk::NativeClass math("test.Math");
  EXPECT_TRUE(math.Exists());
  EXPECT_EQ(sdk::AsInt(math.CallStatic("add", {40, 2})), 42);
  // The nested call adds 2 and 3, so the parts are "sum=", "5" and, because the flag is true, "!".
  EXPECT_EQ(sdk::AsString(math.CallStatic("describe", {"sum=", true})), "sum=5!");
  // The operation does run and returns the int 2, but reading it as a bool gives nothing instead
  // of converting it.
  EXPECT_EQ(sdk::AsBool(math.CallStatic("add", {1, 1})), std::nullopt);  // wrong type read

  sdk::Bridge::Unregister("test.Math");
  // `math` was made while the class existed, so it must look the name up when asked and not hold
  // on to the class.
  EXPECT_FALSE(math.Exists());
}

TEST_F(BridgeTest, CallsAreJournaledWithTheirArguments) {
  sdk::Bridge::CallStatic("com.facebook.ads.AdSettings", "setDataProcessingOptions", {std::vector<std::string>{}});
  const auto calls = sdk::Bridge::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, "com.facebook.ads.AdSettings");
  EXPECT_EQ(calls[0].method, "setDataProcessingOptions");
  ASSERT_EQ(calls[0].args.size(), 1u);
  // An empty list is still one argument and must not be journaled as a call without any.
  EXPECT_EQ(std::get<std::vector<std::string>>(calls[0].args[0]), std::vector<std::string>{});

  // With the call above this makes 11 more calls than the journal holds, so it must drop entries
  // instead of growing.
  for (std::size_t i = 0; i < sdk::Bridge::kJournalSize + 10; ++i) sdk::Bridge::CallStatic("java.util.Locale", "getDefault.getCountry");
  EXPECT_EQ(sdk::Bridge::Calls().size(), sdk::Bridge::kJournalSize);
}

TEST_F(BridgeTest, MessagesFromAnyThreadReachTheSinkOnTheMainThreadAtTheDrain) {
  InstallRecordingSink();
  std::thread worker([] {
    sdk::Bridge::SendMessage("AdsManager", "ANRDetected", "blocked 5100 ms");
    sdk::Bridge::SendMessage("AdsManager", "DebugFromJava", "");
  });
  // Once joined, both messages have certainly been sent, so an empty list shows that they wait for
  // the drain.
  worker.join();
  EXPECT_TRUE(messages.empty());

  engine::MainThreadQueue::Drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].object, "AdsManager");
  EXPECT_EQ(messages[0].method, "ANRDetected");
  EXPECT_EQ(messages[0].arg, "blocked 5100 ms");
  EXPECT_EQ(messages[1].method, "DebugFromJava");
  for (const auto& m : messages) EXPECT_EQ(m.thread, std::this_thread::get_id());
}

TEST_F(BridgeTest, MessageWithoutSinkIsDroppedWithAWarning) {
  // The sink is looked up at the drain, not at sending: one is installed and removed in between
  // and must get nothing. The capture starts after the send, so the warning comes from the drain.
  sdk::Bridge::SendMessage("AdsManager", "ANRDetected", "x");
  InstallRecordingSink();
  sdk::Bridge::SetMessageSink(nullptr);
  engine::LogCapture log;
  engine::MainThreadQueue::Drain();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(log.Contains("AdsManager.ANRDetected dropped"));
}

}  // namespace
