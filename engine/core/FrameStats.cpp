/*
 * Times frames between BeginFrame and EndFrame and turns the samples into percentiles and text. A
 * scene event during a frame leaves a name behind; EndFrame finds it, books the frame as a load
 * and marks the following one. Load frames go only into the full history, which Recent reads,
 * while Summarise uses the list without them. Both hand Figures a copy to sort, so the stored
 * order survives.
 */
#include "engine/core/FrameStats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

// As early as this program's own code runs: static initialisation.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<float>& sorted, double p) {
  if (sorted.empty()) return 0;
  // Adding 0.5 rounds to the nearest index: for ten values and p = 0.9, 0.9 * 9 + 0.5 = 8.6 gives
  // index 8, the ninth smallest.
  const auto rank = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

FrameStats::FrameStats() : start_(Clock::now()), frameStart_(start_) {}

FrameStats::~FrameStats() {
  // The event is touched only while a runtime exists.
  if (watching_ && Runtime::HasCurrent()) SceneManager::sceneLoaded().Remove<&FrameStats::OnScene>(this);
}

void FrameStats::WatchScenes() {
  SceneManager::sceneLoaded().Add<&FrameStats::OnScene>(this);
  watching_ = true;
}

// A null scene still leaves some text, because EndFrame takes an empty name to mean no load. With
// several loads in one frame the last name stays.
void FrameStats::OnScene(Scene* scene) { loadingScene_ = scene ? scene->name() : std::string("?"); }

void FrameStats::BeginFrame() { frameStart_ = Clock::now(); }

void FrameStats::EndFrame() {
  const Clock::time_point now = Clock::now();
  const float us = std::chrono::duration<float, std::micro>(now - frameStart_).count();
  // The history is empty only at the first EndFrame, so this is set once and includes that frame's
  // own cost.
  if (allUs_.empty()) firstFrameMs_ = std::chrono::duration<double, std::milli>(now - kProcessStart).count();
  allUs_.push_back(us);
  if (!loadingScene_.empty()) {
    if (us / 1000 > slowestLoadMs_) {
      slowestLoadMs_ = us / 1000;
      slowestLoadScene_ = loadingScene_;
    }
    loadingScene_.clear();
    afterLoad_ = true;
    // Leaves before frameUs_ is touched, which keeps loads out of the median. When loads follow
    // each other directly, afterLoad_ stays set until the first frame without one.
    return;
  }
  // This frame also counts as an ordinary one below.
  if (afterLoad_) slowestAfterLoadMs_ = std::max<double>(slowestAfterLoadMs_, us / 1000);
  afterLoad_ = false;
  frameUs_.push_back(us);
}

// Only the percentiles and slowestUs come from the argument. Frame count, times, load figures and
// peak memory cover the whole run, even when Recent passes a short window.
FrameStats::Summary FrameStats::Figures(std::vector<float> frameUs) const {
  Summary s;
  s.gameSeconds = Runtime::HasCurrent() ? Time::time() : 0;
  s.frames = allUs_.size();
  s.wallSeconds = std::chrono::duration<double>(Clock::now() - start_).count();
  s.speed = s.wallSeconds > 0 ? s.gameSeconds / s.wallSeconds : 0;
  std::sort(frameUs.begin(), frameUs.end());
  s.medianUs = Percentile(frameUs, 0.5);
  s.p90Us = Percentile(frameUs, 0.9);
  s.p99Us = Percentile(frameUs, 0.99);
  s.slowestUs = frameUs.empty() ? 0 : frameUs.back();
  s.slowestLoadMs = slowestLoadMs_;
  s.slowestLoadScene = slowestLoadScene_;
  s.slowestAfterLoadMs = slowestAfterLoadMs_;
  s.peakMegabytes = static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0);
  s.firstFrameMs = firstFrameMs_;
  return s;
}

FrameStats::Summary FrameStats::Summarise() const { return Figures(frameUs_); }

FrameStats::Summary FrameStats::Recent(std::size_t frames) const {
  // Asking for 120 frames when 30 are recorded uses those 30; without the limit the start would
  // fall before the vector.
  const std::size_t n = std::min(frames, allUs_.size());
  return Figures(std::vector<float>(allUs_.end() - static_cast<std::ptrdiff_t>(n), allUs_.end()));
}

std::uint64_t FrameStats::PeakResidentBytes() {
  rusage usage{};
  // A failed query reads as 0 bytes.
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // Linux reports KiB
}

std::string FrameStats::Summary::Text() const {
  std::string t = Fixed(gameSeconds, 1) + " s of game in " + Fixed(wallSeconds, 2) + " s (" + std::to_string(frames) +
                  " frames): " + Fixed(speed, 0) + "x real time; frame median " + Fixed(medianUs, 0) + " us, p90 " +
                  Fixed(p90Us, 0) + " us, p99 " + Fixed(p99Us, 0) + " us, slowest " + Fixed(slowestUs, 0) + " us";
  if (!slowestLoadScene.empty())
    t += "; slowest load " + Fixed(slowestLoadMs, 1) + " ms (" + slowestLoadScene + "), next frame at most " +
         Fixed(slowestAfterLoadMs, 1) + " ms";
  return t + "; first frame " + Fixed(firstFrameMs, 1) + " ms after start; peak memory " + Fixed(peakMegabytes, 1) + " MB";
}

std::string FrameStats::Summary::JsonMembers() const {
  std::string scene;
  for (char c : slowestLoadScene) {
    if (c == '"' || c == '\\') scene += '\\';
    // Control characters are dropped. The cast matters where char is signed: bytes of 0x80 and
    // above would be negative and be dropped too, breaking UTF-8 names.
    if (static_cast<unsigned char>(c) >= 0x20) scene += c;
  }
  return "\"game_s\":" + Fixed(gameSeconds, 3) + ",\"frames\":" + std::to_string(frames) + ",\"wall_s\":" +
         Fixed(wallSeconds, 3) + ",\"speed\":" + Fixed(speed, 1) + ",\"median_us\":" + Fixed(medianUs, 1) +
         ",\"p90_us\":" + Fixed(p90Us, 1) + ",\"p99_us\":" + Fixed(p99Us, 1) + ",\"slowest_us\":" + Fixed(slowestUs, 1) +
         ",\"slowest_load_ms\":" + Fixed(slowestLoadMs, 2) + ",\"slowest_load_scene\":\"" + scene +
         "\",\"after_load_ms\":" + Fixed(slowestAfterLoadMs, 2) + ",\"first_frame_ms\":" + Fixed(firstFrameMs, 1) + ",\"peak_mb\":" + Fixed(peakMegabytes, 1);
}

}  // namespace engine
