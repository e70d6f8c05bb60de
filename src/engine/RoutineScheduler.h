// Keeps the running routines of the loaded scenes in the order they were started and resumes
// those whose waits are over, once per frame. Engine internal: game code starts routines through
// Component::StartRoutine.
#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Clock;
class Component;
class RoutineScheduler;

// One routine started by StartRoutine, together with every routine it awaits: only the innermost
// one (the leaf) is suspended on a wait at any time.
struct RoutineTask {
  enum class WaitKind { None, Scaled, Real, Frame };

  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  coro::coroutine_handle<> root;
  coro::coroutine_handle<> leaf;
  std::uint32_t slot = 0;  // its place in the scheduler's lists, where its wait is kept
  bool running = false;
  bool handedOver = false;  // the leaf changed without waiting: resume the new leaf now
  bool finished = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void Start(Component& owner, Routine routine);
  void StopAll(Component& owner);
  // The routine phase of a frame: resumes, in start order, every routine whose wait is over.
  void ResumeDue();

  void BeginWait(RoutineTask& task, RoutineTask::WaitKind kind, float seconds);
  void EndWait(RoutineTask& task);
  std::size_t RunningCount() const { return tasks_.size(); }

 private:
  // What telling whether a routine is due reads, beside the tasks and in their order: a frame's
  // routine phase then reaches only the tasks it resumes, not the many that wait on.
  struct Wait {
    double startTime = 0;  // the clock (scaled or real) of the frame in which the wait began
    long frame = 0;        // that frame
    float seconds = 0.0f;
    RoutineTask::WaitKind kind = RoutineTask::WaitKind::None;
    bool ended = false;  // the task is finished, to be given back at the next compaction
  };

  bool IsDue(const Wait& wait) const;
  void Resume(RoutineTask& task);
  void Stop(RoutineTask& task);
  void RemoveEnded();
  RoutineTask* NewTask();

  const Clock& clock_;
  std::vector<RoutineTask*> tasks_;      // in start order
  std::vector<Wait> waits_;              // at the places of tasks_
  std::vector<RoutineTask*> freeTasks_;  // ended tasks kept for reuse
  bool hasEnded_ = false;
};

}  // namespace engine
