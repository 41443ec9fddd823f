#pragma once
// The game's identity in the store, and the store's address forms.
//
//   engine::Application::OpenURL(StoreDetailsLink());   // "market://details?id=<identifier>"

#include <string>
#include <string_view>

namespace Supermarket_Game {

inline constexpr std::string_view kApplicationIdentifier = "com.lumabit.supermarket";
inline constexpr std::string_view kStoreDetailsPrefix = "market://details?id=";
// The store's web page for an app, up to and including its "id" key.
inline constexpr std::string_view kStoreWebDetailsPrefix = "https://play.google.com/store/apps/details?id=";

inline std::string StoreDetailsLink() { return std::string(kStoreDetailsPrefix) + std::string(kApplicationIdentifier); }

}  // namespace Supermarket_Game
