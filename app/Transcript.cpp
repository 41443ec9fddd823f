/*
 * Writes log lines, scene loads and ad requests as single lines of JSON or text. Log lines arrive
 * from construction on, the other two after their Watch calls, and all pass through Emit, which
 * stamps them with game time and frame. The destructor detaches the callbacks, which hold a
 * pointer to this object.
 */
#include "app/Transcript.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "sdk/adnet/AdAudit.hpp"

namespace app {

Transcript::Transcript(bool json, std::FILE* out)
    : json_(json), out_(out), sink_(engine::Log::AddSink([this](const engine::LogLine& line) {
        Emit("log", std::string(line.text), "\"level\":\"" + std::string(engine::ToString(line.level)) + "\"");
      })) {
  engine::Log::SetEcho(false);
}

void Transcript::WatchScenes() {
  engine::SceneManager::sceneLoaded().Add<&Transcript::OnScene>(this);
  watching_ = true;
}

void Transcript::WatchAds() {
  watchingAds_ = true;
  sdk::AdAudit::SetListener([this](const sdk::AdRequestRecord& r) {
    const std::string members = sdk::ToJsonLine(r);
    // The outer braces are cut off so Emit can splice the members into its own object: {"a":1}
    // becomes "a":1.
    Emit("ad", r.network + " " + std::string(sdk::ToString(r.kind)) + " " + r.unitId, members.substr(1, members.size() - 2));
  });
}

Transcript::~Transcript() {
  if (watchingAds_) sdk::AdAudit::SetListener(nullptr);
  engine::Log::RemoveSink(sink_);
  engine::Log::SetEcho(true);
  // The runtime may already be gone, as when the session ends before the transcript in
  // RunHeadless.
  if (watching_ && engine::Runtime::HasCurrent()) engine::SceneManager::sceneLoaded().Remove<&Transcript::OnScene>(this);
}

void Transcript::OnScene(engine::Scene* scene) {
  Emit("scene", scene->name(), "\"name\":" + nlohmann::json(scene->name()).dump() + ",\"index\":" + std::to_string(scene->buildIndex()));
}

void Transcript::Emit(const std::string& kind, const std::string& text, const std::string& extraJson) {
  // Lines can come before the runtime exists or after it ends; they carry time 0 and frame 0.
  const bool running = engine::Runtime::HasCurrent();
  const double t = running ? engine::Time::time() : 0.0;
  const auto frame = running ? engine::Time::frameCount() : 0;
  if (json_) {
    std::string line = "{\"t\":" + nlohmann::json(t).dump() + ",\"frame\":" + std::to_string(frame) + ",\"kind\":\"" + kind + "\"";
    // Invalid UTF-8 is replaced, since dump would otherwise throw.
    if (kind != "scene") line += ",\"text\":" + nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!extraJson.empty()) line += "," + extraJson;
    line += "}\n";
    std::fputs(line.c_str(), out_);
  } else {
    std::fprintf(out_, "[%8.3f #%llu] %s%s%s\n", t, static_cast<unsigned long long>(frame), kind == "log" ? "" : kind.c_str(),
                 kind == "log" ? "" : ": ", text.c_str());
  }
  std::fflush(out_);
}

}  // namespace app
