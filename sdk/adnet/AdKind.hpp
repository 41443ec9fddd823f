#pragma once
// The kinds of ad the simulated networks serve, as their profiles and audit
// trail name them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk {

enum class AdKind : std::uint8_t { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

inline constexpr std::size_t kAdKindCount = 5;
inline constexpr std::array<std::string_view, kAdKindCount> kAdKindNames{
    "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open"};

constexpr std::string_view ToString(AdKind kind) { return kAdKindNames[static_cast<std::size_t>(kind)]; }
constexpr bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner; }
constexpr bool IsRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

}  // namespace sdk
