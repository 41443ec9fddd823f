#pragma once
// Frame-time figures of a run, as a player meets them: each frame's cost on
// the wall clock (stepping, drawing), with frames that switched scenes kept
// apart, so one slow load does not hide in the median and a smooth median
// does not hide a slow load.
//
//   engine::FrameStats stats;           // the wall clock starts here
//   stats.WatchScenes();                // needs the runtime
//   stats.BeginFrame(); runtime.Step(dt); renderer.DrawFrame(); stats.EndFrame();
//   std::puts(stats.Summarise().Text().c_str());
//
// Main thread only. Must not outlive the runtime it watches.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Scene;

class FrameStats {
 public:
  struct Summary {
    double gameSeconds = 0;
    std::uint64_t frames = 0;
    double wallSeconds = 0;
    double speed = 0;  // game seconds per wall second
    // Frames without a scene switch, in microseconds.
    double medianUs = 0, p90Us = 0, p99Us = 0, slowestUs = 0;
    // The slowest frame that switched scenes, and the slowest frame right
    // after one (the first the new scene draws in full), in milliseconds.
    double slowestLoadMs = 0;
    std::string slowestLoadScene;
    double slowestAfterLoadMs = 0;
    double peakMegabytes = 0;  // resident set, the process's high-water mark
    double firstFrameMs = 0;   // from the start of the process to the end of frame 1

    // "600 s of game in 1.2 s: 500x real time; frame median 30 us, ..."
    std::string Text() const;
    // The members of a JSON object, without braces.
    std::string JsonMembers() const;
  };

  FrameStats();
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  // Frames in which a scene is loaded are counted as loads from now on.
  void WatchScenes();

  void BeginFrame();
  void EndFrame();

  // The last `frames` frames (loads included), for an on-screen overlay.
  Summary Recent(std::size_t frames) const;
  Summary Summarise() const;

  // The process's peak resident memory in bytes.
  static std::uint64_t PeakResidentBytes();

 private:
  using Clock = std::chrono::steady_clock;
  void OnScene(Scene* scene);
  Summary Figures(std::vector<float> frameUs) const;

  Clock::time_point start_;
  Clock::time_point frameStart_;
  std::vector<float> frameUs_;  // frames without a switch
  std::vector<float> allUs_;    // every frame, in order
  std::string loadingScene_;    // set while the current frame switches
  bool afterLoad_ = false;
  double slowestLoadMs_ = 0, slowestAfterLoadMs_ = 0, firstFrameMs_ = 0;
  std::string slowestLoadScene_;
  bool watching_ = false;
};

}  // namespace engine
