/*
 * Runs web requests as tasks on one worker: each waits out the set latency, fetches with HttpGet
 * and hands the outcome to `done` on that same thread. Texture downloads also decode the body, and
 * a decoding failure turns a successful fetch into a DataError. The worker's stop flag cuts short
 * both the wait and the transfer.
 */
#include "sdk/web/WebClient.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include "sdk/common/PostLog.hpp"

namespace sdk {
namespace {

// Waits in short steps so a closing client is not held up by the latency.
void SimulateLatency(int ms, const std::atomic<bool>& stop) {
  // The steady clock ignores changes to the system time. A latency of 0 returns without sleeping.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stop.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

WebClient::WebClient(WebProfile profile) : profile_(profile) {}

HttpLimits WebClient::Limits() const {
  // The values are matched by position, so they must follow the field order of HttpLimits; two
  // swapped ints would still compile.
  return {profile_.connectTimeoutMs, profile_.timeoutMs, profile_.maxRedirects, kMaxBodyBytes};
}

void WebClient::Get(std::string url, std::function<void(HttpResponse)> done) {
  worker_.Post([this, url = std::move(url), done = std::move(done)] {
    SimulateLatency(profile_.latencyMs, worker_.StopFlag());
    if (worker_.StopRequested()) return;
    auto response = HttpGet(url, Limits(), &worker_.StopFlag());
    // A stop during the transfer makes HttpGet answer "cancelled"; returning here keeps that from
    // being logged or delivered as a failure.
    if (worker_.StopRequested()) return;
    if (response.result != WebResult::Success) {
      PostLog(engine::LogLevel::Warning, fmt::format("web: {} failed: {}", url, response.error));
    }
    done(std::move(response));
  });
}

void WebClient::DownloadTexture(std::string url, std::function<void(TextureDownload)> done) {
  worker_.Post([this, url = std::move(url), done = std::move(done)] {
    SimulateLatency(profile_.latencyMs, worker_.StopFlag());
    if (worker_.StopRequested()) return;
    auto response = HttpGet(url, Limits(), &worker_.StopFlag());
    if (worker_.StopRequested()) return;
    TextureDownload download{response.result, response.httpStatus, std::move(response.error), std::nullopt};
    if (download.result == WebResult::Success) {
      auto decoded = DecodeImage(response.body, kMaxImageSide);
      if (auto* image = std::get_if<RgbaImage>(&decoded)) {
        download.image = std::move(*image);
      } else {
        // The bytes arrived but are no usable picture, so the result changes while httpStatus
        // keeps the server's answer.
        download.result = WebResult::DataError;
        download.error = std::get<std::string>(decoded);
      }
    }
    if (download.result != WebResult::Success) {
      PostLog(engine::LogLevel::Warning, fmt::format("web: texture {} not loaded: {}", url, download.error));
    }
    done(std::move(download));
  });
}

}  // namespace sdk
