// Keeps the running routines of the loaded scenes in the order they were started and resumes
// those whose waits are over, once per frame. Engine internal: game code starts routines through
// Component::StartRoutine.
#pragma once

#include "engine/Routine.h"

#include <array>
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
  struct Wait {
    double startTime = 0;  // the clock (scaled or real) of the frame in which the wait began
    long frame = 0;        // that frame
    float seconds = 0.0f;
    WaitKind kind = WaitKind::None;
    std::uint64_t serial = 0;  // names this wait among all the scheduler's; 0 while not waiting
  };

  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  coro::coroutine_handle<> root;
  coro::coroutine_handle<> leaf;
  Wait wait;
  std::uint64_t startOrder = 0;  // routines due in one frame resume in the order they started
  std::uint32_t slot = 0;        // its place in the scheduler's list of running tasks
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
  // A wait as the scheduler files it; it no longer counts once the task's wait has another serial
  // (the task went on, or ended and was handed out again).
  struct Filed {
    double deadline;  // on the wait's clock; near where it ends, which IsDue decides exactly
    std::uint64_t serial;
    RoutineTask* task;
  };
  struct Due {
    std::uint64_t startOrder;
    std::uint64_t serial;
    RoutineTask* task;
  };

  // Waits of one length on one clock end in the order they began: a crowd of them (a pooled
  // effect hidden a fixed time after each showing) queues in a lane, taken from the front, rather
  // than in the heap. A wait goes to the lane of its length, or claims an empty one.
  struct Lane {
    float seconds = 0.0f;
    std::size_t front = 0;     // waits before it have been taken
    std::vector<Filed> waits;  // by deadline from front on
  };
  static constexpr std::size_t kLanes = 4;
  using Lanes = std::array<Lane, kLanes>;

  static Lane* LaneFor(Lanes& lanes, float seconds, double deadline);
  bool IsDue(const RoutineTask::Wait& wait) const;
  bool Current(const Filed& filed) const { return filed.task->wait.serial == filed.serial; }
  void CollectDue(std::vector<Filed>& timers, double now);
  void CollectDue(Lanes& lanes, double now);
  void CollectNextFrame();
  void Resume(RoutineTask& task);
  void Stop(RoutineTask& task);
  void Remove(RoutineTask& task);
  RoutineTask* NewTask();

  const Clock& clock_;
  // A frame's routine phase reaches only the waits that end, not the many that wait on: timed
  // waits sit in heaps by when they end, one per clock, the others in a list for the next frame.
  std::vector<RoutineTask*> tasks_;  // running, in no particular order
  std::vector<Filed> scaledTimers_;  // min-heap by deadline
  std::vector<Filed> realTimers_;    // min-heap by deadline
  Lanes scaledLanes_;
  Lanes realLanes_;
  std::vector<Filed> nextFrame_;
  std::vector<Filed> notYet_;            // taken from a heap but not due after all, to go back
  std::vector<Due> due_;                 // this phase's, in start order
  std::vector<RoutineTask*> freeTasks_;  // ended tasks kept for reuse
  std::uint64_t started_ = 0;
  std::uint64_t waitsBegun_ = 0;
};

}  // namespace engine
