#pragma once
// Texture downloads from http, https and file addresses, done on a worker
// thread like a real engine's web request.
//
//   client.DownloadTexture(url, [](sdk::TextureDownload d) {
//     engine::MainThreadQueue::Post([d = std::move(d)] { /* use d.image */ });
//   });
//
// `done` runs on the client's worker thread: hand the result to the main thread
// before touching game state. Downloads run one at a time in request order.
// Destroying the client aborts the running download and drops waiting ones;
// their `done` is never called. Never destroy it from inside `done`.

#include <functional>
#include <optional>
#include <string>

#include "sdk/common/Worker.hpp"
#include "sdk/web/HttpGet.hpp"
#include "sdk/web/RgbaImage.hpp"
#include "sdk/web/WebProfile.hpp"

namespace sdk {

struct TextureDownload {
  WebResult result = WebResult::ConnectionError;
  long httpStatus = 0;
  std::string error;
  std::optional<RgbaImage> image;  // present exactly when `result` is Success
};

class WebClient {
 public:
  explicit WebClient(WebProfile profile = {});

  void DownloadTexture(std::string url, std::function<void(TextureDownload)> done);
  // The raw body, for text and data files.
  void Get(std::string url, std::function<void(HttpResponse)> done);

  static constexpr std::size_t kMaxBodyBytes = 4u << 20;

 private:
  HttpLimits Limits() const;

  WebProfile profile_;
  Worker worker_{"sdk-web"};  // last: joined before the rest goes
};

}  // namespace sdk
