// Timed routines: C++20 coroutines owned by a behaviour and resumed by the World.
//
//   host::Routine Blink() {
//     for (int i = 0; i < 5; ++i) { flip(); co_await host::Seconds(0.1); }
//   }
//   ...
//   startRoutine(Blink());
//
// Seconds() waits in game time (nothing runs down while the time scale is 0),
// RealSeconds() in unscaled time, NextFrame() until the next frame's routine phase.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace host {

struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, Frame };
  Kind kind = Kind::None;
  double until = 0;
  uint64_t frame = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoHandle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool done() const { return !h_ || h_.done(); }
  CoHandle handle() const { return h_; }
  void resume() {
    if (h_ && !h_.done()) h_.resume();
  }
  const RoutineWait& wait() const { return h_.promise().wait; }

 private:
  CoHandle h_;
};

namespace detail {
double gameTimeNow();
double realTimeNow();
uint64_t frameNow();
}  // namespace detail

struct Seconds {
  constexpr explicit Seconds(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::GameTime, detail::gameTimeNow() + seconds, 0};
  }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  constexpr explicit RealSeconds(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::RealTime, detail::realTimeNow() + seconds, 0};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, detail::frameNow() + 1};
  }
  void await_resume() const noexcept {}
};

}  // namespace host
