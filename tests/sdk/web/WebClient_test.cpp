/*
 * Runs the web client against a local HTTP server, file addresses and a closed port, and checks
 * the result, status, pixels and log output of each kind of download. Download carries most of the
 * tests: it starts a transfer, lets the callback post what it got to the main-thread queue, and
 * pumps that queue until the delivery shows up. The closing test calls the client directly
 * instead, because there no callback may come.
 */
#include "sdk/web/WebClient.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/Log.hpp"
#include "engine/thread/MainThreadQueue.hpp"
#include "tests/sdk/support/Png.hpp"
#include "tests/sdk/support/Support.hpp"
#include "tests/sdk/support/TestHttpServer.hpp"

namespace {

using namespace std::chrono_literals;
using sdk::WebResult;
using sdk::test::Body;
using sdk::test::Redirect;
using sdk::test::Slow;
using sdk::test::Status;
using sdk::test::Unannounced;

// What the main thread saw of one download, after the hand-over.
struct Delivered {
  sdk::TextureDownload download;
  // Taken inside the client's callback, before the hand-over; in the posted task the thread would
  // be the main one either way.
  bool onWorker = false;
};

std::optional<Delivered> Download(sdk::WebClient& client, const std::string& url) {
  std::optional<Delivered> delivered;
  const auto mainThread = std::this_thread::get_id();
  client.DownloadTexture(url, [&delivered, mainThread](sdk::TextureDownload d) {
    const bool onWorker = std::this_thread::get_id() != mainThread;
    // mutable lets the task move the download out of its capture; in a const closure std::move
    // would copy the pixels instead.
    engine::MainThreadQueue::Post([&delivered, d = std::move(d), onWorker]() mutable {
      delivered = Delivered{std::move(d), onWorker};
    });
  });
  // delivered is written by a task that this pump drains, so writer and reader are the same thread
  // and no lock is needed. On a timeout it stays empty, which callers catch with ASSERT_TRUE.
  sdk::test::PumpUntil([&] { return delivered.has_value(); });
  return delivered;
}

class WebClientTest : public ::testing::Test {
 protected:
  // Cleared on both sides of a test, because queued tasks may refer to locals of a test that has
  // ended.
  void SetUp() override { engine::MainThreadQueue::Clear(); }
  void TearDown() override { engine::MainThreadQueue::Clear(); }

  // Only the top left pixel differs from white, and its four channels differ from each other, so
  // swapped channels or a shifted start would show.
  const std::string png = sdk::test::MakePng(3, 2, [](int x, int y) { return x == 0 && y == 0 ? 0x11223344u : 0xFFFFFFFFu; });
  // One pixel past the widest image that is accepted, 2048.
  const std::string tooWide = sdk::test::MakePng(2049, 1, [](int, int) { return 0u; });
  // One byte over the body limit, the smallest size that has to be refused.
  const std::string bigBody = std::string(sdk::WebClient::kMaxBodyBytes + 1, 'x');
};

TEST_F(WebClientTest, HttpAnswersAreSortedIntoDistinctResults) {
  // The oversized body is served with and without Content-Length, so both ways of learning its
  // size must end in DataError.
  sdk::test::TestHttpServer server({
      {"/small.png", Body(png)},
      {"/gone.png", Status(404, "no such image")},
      {"/broken.png", Status(500, "oops")},
      {"/big", Body(bigBody)},
      {"/big-unannounced", Unannounced(bigBody)},
      {"/wide.png", Body(tooWide)},
      {"/page.html", Body("<html></html>")},
      {"/moved", Redirect("/small.png")},
      {"/to-disk", Redirect("file:///etc/hostname")},
  });
  ASSERT_TRUE(server.Ok());
  const struct {
    const char* path;
    WebResult result;
    // The status the server sent is kept even when the result is an error: a 200 whose body is no
    // usable image is a DataError with status 200.
    long status;
  } cases[] = {
      {"/small.png", WebResult::Success, 200},
      {"/moved", WebResult::Success, 200},
      {"/gone.png", WebResult::ProtocolError, 404},
      {"/broken.png", WebResult::ProtocolError, 500},
      {"/big", WebResult::DataError, 200},
      {"/big-unannounced", WebResult::DataError, 200},
      {"/wide.png", WebResult::DataError, 200},
      {"/page.html", WebResult::DataError, 200},
      // A redirect must not reach the local disk.
      {"/to-disk", WebResult::ConnectionError, 302},
  };
  // One client serves all the cases, so a failed download must not spoil the ones after it.
  sdk::WebClient client;
  for (const auto& c : cases) {
    const auto delivered = Download(client, server.Url(c.path));
    ASSERT_TRUE(delivered) << c.path;
    const auto& d = delivered->download;
    EXPECT_TRUE(delivered->onWorker) << c.path;
    EXPECT_EQ(d.result, c.result) << c.path << ": " << d.error;
    EXPECT_EQ(d.httpStatus, c.status) << c.path;
    // The image and the error text exclude each other: success has an image and no text, a failure
    // has text and no image.
    EXPECT_EQ(d.image.has_value(), c.result == WebResult::Success) << c.path;
    EXPECT_EQ(d.error.empty(), c.result == WebResult::Success) << c.path;
  }
}

TEST_F(WebClientTest, DownloadedPixelsArriveIntact) {
  sdk::test::TestHttpServer server({{"/small.png", Body(png)}});
  sdk::WebClient client;
  const auto delivered = Download(client, server.Url("/small.png"));
  ASSERT_TRUE(delivered && delivered->download.image);
  const auto& image = *delivered->download.image;
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // Four bytes per pixel: 3 x 2 x 4 = 24. Bytes 0 to 3 are the first pixel, 0x11223344 in RGBA
  // order, and byte 4 is the red of its white neighbour.
  ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
  EXPECT_EQ(image.rgba[0], 0x11);
  EXPECT_EQ(image.rgba[3], 0x44);
  EXPECT_EQ(image.rgba[4], 0xFF);
}

TEST_F(WebClientTest, NoAnswerIsAConnectionError) {
  sdk::test::TestHttpServer server({{"/slow.png", Slow(png, 2000)}});
  sdk::WebProfile profile;
  // Far below the 2000 ms for which the server holds back even the status line, so the timeout
  // strikes before any answer.
  profile.timeoutMs = 300;
  sdk::WebClient client(profile);
  const struct {
    const char* name;
    std::string url;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(sdk::test::ClosedPort()) + "/x.png"},
      {"timed out", server.Url("/slow.png")},
      {"scheme not allowed", "ftp://127.0.0.1/x.png"},
      {"missing file", "file:///nonexistent/sdk-test/x.png"},
  };
  for (const auto& c : cases) {
    const auto delivered = Download(client, c.url);
    ASSERT_TRUE(delivered) << c.name;
    EXPECT_EQ(delivered->download.result, WebResult::ConnectionError) << c.name << ": " << delivered->download.error;
    // No status line was received in any of these cases, so the status stays 0.
    EXPECT_EQ(delivered->download.httpStatus, 0) << c.name;
    EXPECT_FALSE(delivered->download.image) << c.name;
  }
}

TEST_F(WebClientTest, FileAddressesAreReadWithTheSameLimits) {
  sdk::test::TempDir dir;
  const auto small = dir.Write("small.png", png);
  const auto big = dir.Write("big.bin", bigBody);
  sdk::WebClient client;
  // An absolute path brings its own leading slash, which gives the three slashes of a file address
  // without a host.
  const auto ok = Download(client, "file://" + small.string());
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->download.result, WebResult::Success) << ok->download.error;
  EXPECT_TRUE(ok->download.image);
  const auto refused = Download(client, "file://" + big.string());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->download.result, WebResult::DataError);
}

TEST_F(WebClientTest, FailureIsLoggedOnceOnTheMainThread) {
  sdk::test::TestHttpServer server({{"/gone.png", Status(404)}});
  engine::LogCapture log;
  sdk::WebClient client;
  Download(client, server.Url("/gone.png"));
  // Download stops pumping once its delivery is in, so a warning still queued behind it needs one
  // more drain before the count.
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("HTTP status 404"));
}

TEST_F(WebClientTest, ClosingAbortsTheRunningDownloadWithoutCallingBack) {
  // The margins make the proof: the answer takes 5 s, the wait below at most 2 s, and everything
  // must be over within 3 s. Waiting for the transfer to finish would break that limit.
  sdk::test::TestHttpServer server({{"/slow.png", Slow(png, 5000)}});
  bool called = false;
  const auto start = std::chrono::steady_clock::now();
  {
    sdk::WebClient client;
    client.DownloadTexture(server.Url("/slow.png"), [&called](sdk::TextureDownload) { called = true; });
    client.DownloadTexture(server.Url("/slow.png"), [&called](sdk::TextureDownload) { called = true; });
    // The server handles one connection at a time, so a count of 1 means one download is in
    // progress while the other is still waiting. The client is then destroyed at the end of the
    // block with both unfinished.
    sdk::test::PumpUntil([&] { return server.Requests() == 1; }, 2s);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(called);
}

}  // namespace
