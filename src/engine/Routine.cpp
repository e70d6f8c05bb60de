#include "engine/Routine.h"

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/RoutineFramePool.h"
#include "engine/RoutineScheduler.h"

#include <exception>

namespace engine {

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& nested = handle_.promise();
  ENGINE_ASSERT(awaiting.promise().task != nullptr,
                "only a routine that StartRoutine began, or one it awaits, runs in a chain");
  nested.task = awaiting.promise().task;
  nested.continuation = awaiting;
  nested.task->leaf = handle_;
  nested.task->scheduler->EndWait(*nested.task);
  nested.task->handedOver = true;
}

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    // The awaiting routine goes on at once, in the same phase, as if the nested steps were its
    // own.
    promise.task->leaf = promise.continuation;
    promise.task->handedOver = true;
    return;
  }
  promise.task->finished = true;
}

void Routine::WaitAwaiter::await_suspend(Handle waiting) const noexcept {
  ENGINE_ASSERT(waiting.promise().task != nullptr,
                "only a routine that StartRoutine began, or one it awaits, waits");
  RoutineTask& task = *waiting.promise().task;
  task.leaf = waiting;
  const auto waitKind = kind == Kind::Scaled ? RoutineTask::WaitKind::Scaled
                        : kind == Kind::Real ? RoutineTask::WaitKind::Real
                                             : RoutineTask::WaitKind::Frame;
  task.scheduler->BeginWait(task, waitKind, seconds);
}

void Routine::promise_type::unhandled_exception() noexcept {
  // The game raises no exceptions; one escaping a routine is a programming error.
  Log(LogLevel::Error, "an exception escaped a timed routine");
  std::terminate();
}

void* Routine::promise_type::operator new(std::size_t size) {
  return RoutineFramePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  RoutineFramePool::Free(frame, size);
}

}  // namespace engine
