// The simulated services' profiles (analytics, web, ANR watchdog, ad
// networks, store review): whatever the file holds, each member is
// its default or a value in its range.

#include "sdk/adnet/AdsProfile.hpp"
#include "sdk/anr/AnrProfile.hpp"
#include "sdk/firebase/FirebaseProfile.hpp"
#include "sdk/review/ReviewProfile.hpp"
#include "sdk/web/WebProfile.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

// All five loaders read the same bytes, so each also meets members meant for the others, besides
// broken or mistyped JSON.
SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  // The scratch folder's name holds the process id, so parallel runs do not overwrite each other's
  // file.
  const auto file = sm_fuzz::ScratchFile("profile.json");
  sm_fuzz::WriteFile(file, sm_fuzz::Text(data, size));
  const auto firebase = sdk::FirebaseProfile::LoadProfile(file);
  // Both ends are allowed: a delay of 0 or 600000 passes, while a timeout of 0 fails because its
  // range starts at 1.
  const auto in = [](int value, int min, int max) { return value >= min && value <= max; };
  SM_FUZZ_CHECK(in(firebase.dependencyDelayMs, 0, 600000) && in(firebase.fetchLatencyMs, 0, 600000));
  const auto web = sdk::WebProfile::LoadProfile(file);
  SM_FUZZ_CHECK(in(web.connectTimeoutMs, 1, 600000) && in(web.timeoutMs, 1, 600000) && in(web.maxRedirects, 0, 20) &&
                in(web.latencyMs, 0, 600000));
  const auto anr = sdk::AnrProfile::LoadProfile(file);
  SM_FUZZ_CHECK(in(anr.thresholdMs, 10, 600000) && in(anr.forceMarginMs, 0, 600000));
  const auto ads = sdk::AdsProfile::LoadProfile(file);
  SM_FUZZ_CHECK(in(ads.callbackThreads, 1, 16) && in(ads.extraCallbacks, 0, 1000) && in(ads.initLatencyMs, 0, 600000));
  // Checked for each kind, since one bad entry could hide among good ones. The duration has just a
  // lower bound here.
  for (const auto& kind : ads.kinds) {
    SM_FUZZ_CHECK(in(kind.fillPercent, 0, 100) && in(kind.showFailPercent, 0, 100) && kind.durationMs >= 0);
  }
  const auto review = sdk::ReviewProfile::LoadProfile(file);
  SM_FUZZ_CHECK(in(review.requestDelayMs, 0, 600000) && in(review.dialogMs, 0, 600000));
}
