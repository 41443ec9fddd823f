/*
 * Turns ad settings and errors into text and works out the size of an adaptive banner, in plain
 * functions that share no state.
 */
#include "sdk/mobileads/MobileAdsTypes.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace sdk::mobileads {

std::string_view ToString(TagForChildDirectedTreatment tag) {
  switch (tag) {
    case TagForChildDirectedTreatment::False: return "false";
    case TagForChildDirectedTreatment::True: return "true";
    case TagForChildDirectedTreatment::Unspecified: break;
  }
  return "unspecified";
}

std::string_view ToString(MaxAdContentRating rating) {
  switch (rating) {
    case MaxAdContentRating::G: return "G";
    case MaxAdContentRating::PG: return "PG";
    case MaxAdContentRating::T: return "T";
    case MaxAdContentRating::MA: return "MA";
    case MaxAdContentRating::Unspecified: break;
  }
  return "";
}

std::string AdError::ToString() const { return fmt::format("Code: {}. Message: {}", code, message); }

AdSize AdSize::AnchoredAdaptive(int widthDp) {
  // Widths below 1 count as 1. The division drops the remainder before the clamp: 411 gives 68 and
  // stays, 240 gives 40 and rises to 50, 728 gives 121 and falls to 90.
  const int width = std::max(widthDp, 1);
  return {width, std::clamp(width / 6, 50, 90), true};
}

}  // namespace sdk::mobileads
