#pragma once
// One blocking GET of an http, https or file address with libcurl, for code
// that already runs on an SDK worker thread (downloads, remote fetches).
//
//   auto response = sdk::HttpGet(url, limits, &worker.StopFlag());
//
// Other schemes are refused, redirects only go to http and https, and a body
// over `maxBodyBytes` is cut off and refused.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class WebResult : std::uint8_t {
  Success,
  ConnectionError,  // no answer: refused, unreachable, timed out, scheme not allowed
  ProtocolError,    // the server answered with an HTTP status of 400 or more
  DataError,        // an answer we refuse: too large, not a readable image
};

std::string_view ToString(WebResult result);

struct HttpLimits {
  int connectTimeoutMs = 5000;
  int timeoutMs = 20000;
  int maxRedirects = 5;
  std::size_t maxBodyBytes = 4u << 20;
};

struct HttpResponse {
  WebResult result = WebResult::ConnectionError;
  long httpStatus = 0;  // 0 for file addresses and when nothing answered
  std::vector<std::uint8_t> body;
  std::string error;  // empty on success
};

// `cancel`, when set, aborts the transfer (reported as a connection error).
HttpResponse HttpGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>* cancel = nullptr);

}  // namespace sdk
