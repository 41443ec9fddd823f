/*
 * Runs one blocking transfer with libcurl and sorts its outcome into a WebResult with an error
 * text. HttpGet keeps a Transfer on its stack and gives it to two callbacks: OnData appends to the
 * response body and enforces the size limit, while OnProgress watches the cancel flag. Afterwards
 * the curl code and the tooLarge flag together decide the result. The body is kept only on
 * success.
 */
#include "sdk/web/HttpGet.hpp"

#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>
#include <mutex>

namespace sdk {
namespace {

struct Transfer {
  std::vector<std::uint8_t>* body;
  std::size_t limit;
  // Tells a refusal by OnData from other write failures, since curl reports both with the same
  // code.
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so a chunk that would pass the limit is not stored at all. With a
  // limit of 10 and 8 bytes held, 2 more fit but 3 end the transfer.
  if (transfer->body->size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  const auto* first = reinterpret_cast<const std::uint8_t*>(data);
  transfer->body->insert(transfer->body->end(), first, first + bytes);
  return bytes;
}

// curl calls this repeatedly during a transfer, and a non-zero return ends it with
// CURLE_ABORTED_BY_CALLBACK. Without a cancel flag it lets the transfer run.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const Transfer*>(user);
  return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void InitCurlOnce() {
  static std::once_flag once;
  // Workers may arrive here together: call_once makes the others wait until the global setup has
  // finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

std::string_view ToString(WebResult result) {
  switch (result) {
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataError: return "DataError";
  }
  return "ConnectionError";
}

HttpResponse HttpGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>* cancel) {
  InitCurlOnce();
  HttpResponse response;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    response.error = "could not start a transfer";
    return response;
  }
  Transfer transfer{&response.body, limits.maxBodyBytes, false, cancel};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // An address from remote configuration must not reach ftp, ldap, smb... or,
  // through a redirect, the local disk.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM tricks on worker threads
  // An error status ends the transfer before its body, whatever its size.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  // Refuses a body whose announced size is too large before it is read. When the server announces
  // no size, OnData does the counting.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default, and without this line OnProgress would not run and `cancel`
  // would have no effect.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "supermarket/" SM_VERSION);

  const CURLcode code = curl_easy_perform(e);
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.httpStatus);

  if (code == CURLE_OK) {
    response.result = WebResult::Success;
    return response;
  }
  // Part of the body may have arrived before the failure, and callers must not take it for a whole
  // one.
  response.body.clear();
  if (code == CURLE_HTTP_RETURNED_ERROR) {
    response.result = WebResult::ProtocolError;
    response.error = fmt::format("HTTP status {}", response.httpStatus);
    return response;
  }
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.result = WebResult::DataError;
    response.error = fmt::format("body larger than {} bytes", limits.maxBodyBytes);
    return response;
  }
  response.result = WebResult::ConnectionError;
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "cancelled";
  } else {
    // curl does not fill the buffer for every failure, so the general text for the code stands in.
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  return response;
}

}  // namespace sdk
