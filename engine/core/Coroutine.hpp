#pragma once
// Timed sequences as C++20 coroutines of the frame loop.
//
//   engine::Coroutine Blink(engine::Ref<Sprite> s) {
//     for (int i = 0; i < 3; ++i) {
//       co_await engine::WaitForSeconds{0.2f};
//       if (!s) co_return;
//       ...
//     }
//   }
//   handle = component->StartCoroutine(Blink(sprite));
//
// A coroutine runs at once up to its first wait, then is resumed by the frame
// loop. Its owner component destroys it when the owner's object is
// deactivated or destroyed, so a member coroutine may use `this` freely.
// Parameters are copied into the coroutine: pass values and Refs, not
// references.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::uint32_t id) : id_(id) {}
  std::uint32_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // Whether the coroutine is still scheduled.
  bool Running() const;
  bool operator==(const CoroutineHandle&) const = default;

 private:
  std::uint32_t id_ = 0;
};

struct Wait {
  enum class Kind : std::uint8_t { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, While, Async, Child };
  Kind kind = Kind::None;
  double until = 0;
  std::uint64_t frame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  CoroutineHandle child;
};

class Coroutine {
 public:
  struct promise_type {
    Wait wait;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&&) = delete;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Records the wait in the promise; the scheduler checks it every frame.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
Wait MakeSecondsWait(float seconds, bool realtime);
Wait MakeFrameWait();
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {detail::MakeFrameWait()}; }
};

// Resumes on the first frame when this many seconds of game time (scaled)
// have passed.
struct WaitForSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {detail::MakeSecondsWait(seconds, false)}; }
};

// As WaitForSeconds, but in real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  detail::WaitAwaiter operator co_await() const { return {detail::MakeSecondsWait(seconds, true)}; }
};

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {Wait{Wait::Kind::EndOfFrame, 0, 0, {}, {}, {}}}; }
};

// Both are awaited as named objects only: g++ 12 destroys the captures of a
// temporary awaitable twice when they are not trivially copyable (a
// shared_ptr, a string), so `co_await WaitUntil{...}` does not compile.
//
//   const engine::WaitUntil arrived{[result] { return result->has_value(); }};
//   co_await arrived;
struct WaitUntil {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const& { return {Wait{Wait::Kind::Until, 0, 0, predicate, {}, {}}}; }
  detail::WaitAwaiter operator co_await() const&& = delete;
};

struct WaitWhile {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const& { return {Wait{Wait::Kind::While, 0, 0, predicate, {}, {}}}; }
  detail::WaitAwaiter operator co_await() const&& = delete;
};

// `co_await operation` waits for an asynchronous operation to finish.
inline detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
  return {Wait{Wait::Kind::Async, 0, 0, {}, std::move(operation), {}}};
}

// `co_await StartCoroutine(Inner())` waits for the inner sequence.
inline detail::WaitAwaiter operator co_await(CoroutineHandle child) {
  return {Wait{Wait::Kind::Child, 0, 0, {}, {}, child}};
}

}  // namespace engine
