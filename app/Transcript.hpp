#pragma once
// The headless run's transcript: every console line, every scene load and
// every ad request, one line each on stdout, as JSON objects or as plain text.

#include <cstdio>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"

namespace app {

class Transcript {
 public:
  Transcript(bool json, std::FILE* out);
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Scene loads are reported from here on (needs the runtime).
  void WatchScenes();
  // Every ad request that reaches a simulated network, as kind "ad".
  void WatchAds();
  // Writes a line of any kind with extra JSON members (already encoded).
  void Emit(const std::string& kind, const std::string& text, const std::string& extraJson = "");

 private:
  void OnScene(engine::Scene* scene);
  bool json_;
  std::FILE* out_;
  engine::Log::SinkId sink_;
  bool watching_ = false;
  bool watchingAds_ = false;
};

}  // namespace app
