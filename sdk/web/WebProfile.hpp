#pragma once
// How the simulated network behaves; the app maps its command line onto it.
//
//   auto profile = sdk::WebProfile::LoadProfile("assets/sdk/web.json");
//
// A plain value. The 4 MiB body and 2048-pixel side limits are fixed.

#include <filesystem>

namespace sdk {

struct WebProfile {
  int connectTimeoutMs = 5000;
  int timeoutMs = 20000;
  int maxRedirects = 5;
  // Added before every transfer, to play a slow network.
  int latencyMs = 0;

  // Members absent from the file keep these defaults; faults are logged.
  static WebProfile LoadProfile(const std::filesystem::path& path);
};

}  // namespace sdk
