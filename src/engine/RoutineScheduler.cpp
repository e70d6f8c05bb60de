#include "engine/RoutineScheduler.h"

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Float sums of frame times drift; a wait that is due within this much counts as over.
constexpr double kWaitTolerance = 1e-5;
constexpr std::size_t kReservedTasks = 1024;
constexpr std::size_t kPrewarmedTasks = 256;

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {
  tasks_.reserve(kReservedTasks);
  waits_.reserve(kReservedTasks);
  freeTasks_.reserve(kReservedTasks);
  // Tasks made up front: a busy scene starts routines every frame (an effect for each event).
  for (std::size_t i = 0; i < kPrewarmedTasks; ++i) freeTasks_.push_back(new RoutineTask());
}

RoutineScheduler::~RoutineScheduler() {
  for (RoutineTask* task : tasks_) {
    if (!task->finished && task->root) task->root.destroy();
    delete task;
  }
  for (RoutineTask* task : freeTasks_) delete task;
}

RoutineTask* RoutineScheduler::NewTask() {
  if (freeTasks_.empty()) return new RoutineTask();
  RoutineTask* task = freeTasks_.back();
  freeTasks_.pop_back();
  *task = RoutineTask{};
  return task;
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  RoutineTask* task = NewTask();
  task->scheduler = this;
  task->owner = &owner;
  task->root = handle;
  task->leaf = handle;
  handle.promise().task = task;
  task->slot = static_cast<std::uint32_t>(tasks_.size());
  tasks_.push_back(task);
  waits_.emplace_back();
  ++owner.routineCount_;
  Resume(*task);
}

void RoutineScheduler::BeginWait(RoutineTask& task, RoutineTask::WaitKind kind, float seconds) {
  ENGINE_ASSERT(task.running && tasks_[task.slot] == &task);
  waits_[task.slot] = {kind == RoutineTask::WaitKind::Real ? clock_.realTime : clock_.time,
                       clock_.frame, seconds, kind};
}

void RoutineScheduler::EndWait(RoutineTask& task) {
  ENGINE_ASSERT(tasks_[task.slot] == &task);
  waits_[task.slot].kind = RoutineTask::WaitKind::None;
}

bool RoutineScheduler::IsDue(const Wait& wait) const {
  if (clock_.frame <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineTask::WaitKind::Frame:
      return true;
    case RoutineTask::WaitKind::Scaled:
      return clock_.time - wait.startTime >= wait.seconds - kWaitTolerance;
    case RoutineTask::WaitKind::Real:
      return clock_.realTime - wait.startTime >= wait.seconds - kWaitTolerance;
    case RoutineTask::WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  // A coroutine that is running cannot be resumed again from inside itself.
  ENGINE_ASSERT(!task.running && task.root && task.leaf);
  task.running = true;
  EndWait(task);
  do {
    task.handedOver = false;
    task.leaf.resume();
  } while (task.handedOver && !task.stopRequested);
  task.running = false;
  if (task.finished || task.stopRequested) Stop(task);
}

// A routine that asked to stop itself is only torn down once its current step has returned,
// since a coroutine frame cannot be destroyed while it runs.
void RoutineScheduler::Stop(RoutineTask& task) {
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  if (task.root) {
    task.root.destroy();
    task.root = {};
    ENGINE_ASSERT(task.owner->routineCount_ > 0);
    --task.owner->routineCount_;
  }
  task.finished = true;
  waits_[task.slot].ended = true;
  hasEnded_ = true;
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (RoutineTask* task : tasks_) {
    if (task->owner == &owner && task->root) Stop(*task);
  }
}

void RoutineScheduler::ResumeDue() {
  // Routines started during this phase already ran their first step and wait for a later frame.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (waits_[i].ended || !IsDue(waits_[i])) continue;
    RoutineTask* task = tasks_[i];
    if (task->root && !task->finished) Resume(*task);
  }
  if (hasEnded_) RemoveEnded();
}

void RoutineScheduler::RemoveEnded() {
  // Compacted by hand: the standard stable partition may take a temporary buffer from the heap.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* task = tasks_[i];
    if (waits_[i].ended) {
      ENGINE_ASSERT(task->finished);
      freeTasks_.push_back(task);
    } else {
      task->slot = static_cast<std::uint32_t>(kept);
      waits_[kept] = waits_[i];
      tasks_[kept++] = task;
    }
  }
  tasks_.resize(kept);
  waits_.resize(kept);
  hasEnded_ = false;
}

}  // namespace engine
