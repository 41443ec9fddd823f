#include "app/Headless.hpp"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/Session.hpp"
#include "app/Setup.hpp"
#include "app/Transcript.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/platform/OffscreenCapture.hpp"
#include "engine/render/RenderBackend.hpp"
#include "game/ads/SystemControlZQN.hpp"
#include "game/ads/TestAdScreen.hpp"
#include "sdk/bridge/Bridge.hpp"

namespace app {
namespace {

// What the grown-ups' test button does: the tracker asks the native watchdog
// to stall this thread; with no tracker in the scene the watchdog is asked
// directly, so the stall happens either way.
void ForceAnr() {
  if (auto tracker = Zelquin::SystemControlZQN::Instance) {
    tracker->CreateANR(nullptr);
  } else {
    sdk::NativeClass(Zelquin::SystemControlZQN::kNativeClass).CallStatic("forceANR");
  }
}

}  // namespace

int RunHeadless(const Options& options) {
  Transcript transcript(options.logFormat == "json", stdout);
  BeginRun(options, true);
  int code = 0;
  {
    engine::FrameStats stats;
    Session session(options);
    // The bot meets the networks' test ads as a child would in the window:
    // it closes them, and now and then leaves a rewarded one before the end.
    std::optional<Zelquin::TestAdScreen> ads;
    if (options.autoplay) ads.emplace();
    transcript.WatchScenes();
    transcript.WatchAds();
    stats.WatchScenes();
    std::unique_ptr<engine::OffscreenCapture> capture;
    engine::NullRenderBackend nothing;
    if (!options.screenshot.empty()) {
      std::string error;
      capture = engine::OffscreenCapture::Open(error);
      if (!capture) {
        std::fprintf(stderr, "supermarket: cannot render offscreen: %s\n", error.c_str());
        EndRun();
        return 1;
      }
    }
    if (!session.Start(options)) {
      EndRun();
      return 2;
    }
    const double limit = !options.screenshot.empty() ? options.at : options.seconds ? *options.seconds : 30.0;
    bool lowMemoryRaised = false;
    bool anrForced = false;
    auto& runtime = session.runtime();
    while (engine::Time::time() + 1e-9 < limit && !engine::Application::quitRequested()) {
      stats.BeginFrame();
      runtime.Step(options.step);
      if (!capture) nothing.DrawFrame();
      stats.EndFrame();
      if (options.lowMemory && !lowMemoryRaised && engine::Time::time() >= 1.0) {
        engine::Device::RaiseLowMemory();
        lowMemoryRaised = true;
      }
      if (options.forceAnrAt && !anrForced && engine::Time::time() >= *options.forceAnrAt) {
        ForceAnr();
        anrForced = true;
      }
      // A script alone sets the length of the run; a frame asked for at a
      // later time is still waited for.
      if (session.scriptFinished() && !options.seconds && options.screenshot.empty()) break;
    }
    if (capture) {
      if (!capture->WritePng(options.screenshot)) code = 1;
    }
    const engine::FrameStats::Summary summary = stats.Summarise();
    transcript.Emit("summary", summary.Text(), summary.JsonMembers());
  }
  EndRun();
  return code;
}

}  // namespace app
