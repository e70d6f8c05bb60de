// Timed routines: C++20 coroutines that a component starts with StartRoutine. A routine may
//   co_await WaitSeconds{s};      // scaled game time; stands still while the time scale is 0
//   co_await WaitRealSeconds{s};  // real time
//   co_await NextFrame{};         // the routine phase of the next frame
//   co_await OtherRoutine();      // starts it now and resumes when it has finished
// A wait begun in frame f ends in the routine phase of the first later frame whose clock is at
// least s past frame f's. Routines end, never to resume, when their component's object stops
// being active in the scene. Frames come from a pool, so starting routines in play does not reach
// the general heap.
#pragma once

#include "engine/Coroutine.h"

#include <cstddef>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  // Control goes back to the scheduler at every hand-over between an awaiting routine and the one
  // it awaits, which then resumes the next one: handing a coroutine over directly makes the
  // compiler emit tail calls, which WebAssembly only has behind a flag that older phone browsers
  // lack.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct WaitAwaiter {
    enum class Kind { Scaled, Real, Frame };
    Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;            // the chain this frame runs in, set when started
    coro::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitSeconds wait) {
      return {WaitAwaiter::Kind::Scaled, wait.seconds};
    }
    WaitAwaiter await_transform(WaitRealSeconds wait) {
      return {WaitAwaiter::Kind::Real, wait.seconds};
    }
    WaitAwaiter await_transform(NextFrame) { return {WaitAwaiter::Kind::Frame, 0.0f}; }
    Routine&& await_transform(Routine&& nested) { return std::move(nested); }

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  // Awaiting a routine from another routine runs it inside the awaiting routine's chain.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }

  Handle handle_;
};

}  // namespace engine
