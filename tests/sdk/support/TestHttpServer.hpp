/*
 * Answers canned HTTP responses to a client under test. The constructor binds and listens, then
 * starts a thread that accepts a connection, reads the request head, looks the path up among the
 * routes, replies and closes. Before each accept, receive and send the thread goes through
 * WaitFor, which keeps checking the stop flag and the deadline. The routes are fixed before the
 * thread starts, so they need no lock; the stop flag and the request counter are atomic because
 * both threads use them.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests: a table of routes,
// one connection at a time on its own thread. It stops by itself after
// `lifetime` even if a test forgets it, and every wait in it is bounded.
//
//   sdk::test::TestHttpServer server({{"/a.png", Body(png)}, {"/gone", Status(404)}});
//   client.DownloadTexture(server.Url("/a.png"), ...);
//
// Lives for one test; the destructor stops and joins the thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace sdk::test {

struct Route {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool sendLength = true;  // false: the body ends when the connection closes
  int delayMs = 0;         // before answering
};

inline Route Body(std::string body) {
  Route r;
  r.body = std::move(body);
  return r;
}
inline Route Status(int status, std::string body = "") {
  Route r = Body(std::move(body));
  r.status = status;
  return r;
}
inline Route Redirect(std::string location) {
  Route r = Status(302);
  r.headers.emplace_back("Location", std::move(location));
  return r;
}
// Without a Content-Length the client can't know the size beforehand and has to count the bytes as
// they arrive.
inline Route Unannounced(std::string body) {
  Route r = Body(std::move(body));
  r.sendLength = false;
  return r;
}
inline Route Slow(std::string body, int delayMs) {
  Route r = Body(std::move(body));
  r.delayMs = delayMs;
  return r;
}

class TestHttpServer {
 public:
  explicit TestHttpServer(std::map<std::string, Route> routes,
                          std::chrono::milliseconds lifetime = std::chrono::seconds(20))
      : routes_(std::move(routes)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers of tests running side by side don't
    // collide.
    address.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 8) != 0) {
      ::close(listen_);
      listen_ = -1;
      // Leaves before the thread starts: Ok() is then false and the destructor has nothing to join
      // or close.
      return;
    }
    // Reads back the port the kernel picked; it comes in network byte order, hence ntohs.
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once listen_ and port_ are set. A client that connects before the first accept
    // waits in the listen backlog.
    thread_ = std::thread([this] { Serve(); });
  }

  ~TestHttpServer() {
    // The order matters: the thread polls listen_ until it sees the flag, so the socket is closed
    // only after the join.
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool Ok() const { return listen_ >= 0; }
  int Port() const { return port_; }
  std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }
  // Counts requests whose head was read, including those for unknown paths and those still waiting
  // out their delay.
  int Requests() const { return requests_.load(); }

 private:
  bool Over() const { return stop_.load() || std::chrono::steady_clock::now() > deadline_; }

  // Waits for `events` on `fd` in short steps; false when the server must end.
  bool WaitFor(int fd, short events) const {
    while (!Over()) {
      pollfd p{fd, events, 0};
      // A step lasts at most 20 ms, so a stop or a passed deadline is noticed soon even when the
      // socket stays quiet.
      const int ready = ::poll(&p, 1, 20);
      if (ready > 0) return true;
      if (ready < 0) return false;
    }
    return false;
  }

  void Serve() {
    while (WaitFor(listen_, POLLIN)) {
      const int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[4096];
    // Searches the whole text collected so far, since the blank line that ends the head may be
    // split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      if (!WaitFor(client, POLLIN)) return;
      const auto got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    // Counted before the delay, so a test can tell that a slow route has been reached while its
    // answer is still pending.
    requests_.fetch_add(1);
    // For "GET /a.png HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the
    // space at 10: "/a.png". A query string stays part of the key.
    const auto pathStart = request.find(' ') + 1;
    const auto path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    const auto it = routes_.find(path);
    const Route route = it != routes_.end() ? it->second : Status(404, "not found");

    // Sleeps in 5 ms steps so that stopping the server cuts a long delay short; Send then gives up
    // before writing anything.
    const auto wakeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
    while (!Over() && std::chrono::steady_clock::now() < wakeAt) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // Serve closes the connection after one answer, and this header tells the client not to reuse
    // it.
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\nConnection: close\r\n";
    if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    for (const auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (Send(client, head)) Send(client, route.body);
  }

  bool Send(int client, std::string_view data) const {
    while (!data.empty()) {
      if (!WaitFor(client, POLLOUT)) return false;
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
      // would end the test process. A send may take only part of the data, so the loop goes on
      // with the rest.
      const auto sent = ::send(client, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;  // the client hung up, as it does on a refused body
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  std::map<std::string, Route> routes_;
  std::chrono::steady_clock::time_point deadline_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on, for refused connections.
inline int ClosedPort() {
  // Binding to port 0 yields a free port number. The socket never listens and is closed before the
  // number is returned, so a connection to it is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace sdk::test
