#pragma once
// An analytics event logged before the analytics service was ready, kept in
// FirebaseManager's queue until the dependency check succeeds.
//
//   FirebaseEvent simple("ANR", "count", "1");
//   FirebaseEvent full("low_memory", {{"memory", std::string("2")}, {"model", model}});
//
// A plain value. The simple form is the one old callers of
// FirebaseManager::FirebaseEvent produce; both forms send the same way.

#include <string>
#include <utility>
#include <vector>

#include "sdk/firebase/Analytics.hpp"

namespace Supermarket_Game {

struct FirebaseEvent {
  // Simple form: one event `str1_` with the string parameter `str2_` = `str3_`.
  FirebaseEvent(std::string text1, std::string text2, std::string text3)
      : str1_(std::move(text1)), str2_(std::move(text2)), str3_(std::move(text3)), simple_(true) {}
  // Full form: `name` with its parameter list, in order.
  FirebaseEvent(std::string name, std::vector<sdk::AnalyticsParameter> params)
      : eventName(std::move(name)), parameters(std::move(params)) {}

  bool IsSimple() const { return simple_; }

  // The event as the analytics service receives it.
  sdk::AnalyticsEvent ToAnalyticsEvent() const {
    if (simple_) return {str1_, {{str2_, str3_}}};
    return {eventName, parameters};
  }

  std::string str1_, str2_, str3_;
  std::string eventName;
  std::vector<sdk::AnalyticsParameter> parameters;

 private:
  bool simple_ = false;
};

}  // namespace Supermarket_Game
