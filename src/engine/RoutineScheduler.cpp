#include "engine/RoutineScheduler.h"

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Float sums of frame times drift; a wait that is due within this much counts as over.
constexpr double kWaitTolerance = 1e-5;
// How far past its deadline a wait is looked at: the deadline's own rounding is far below this,
// and IsDue has the last word.
constexpr double kDeadlineSlack = 1e-6;
constexpr std::size_t kReservedTasks = 1024;
constexpr std::size_t kPrewarmedTasks = 256;

bool EndsLater(const auto& a, const auto& b) { return a.deadline > b.deadline; }

}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {
  for (auto* list : {&scaledTimers_, &realTimers_, &nextFrame_, &notYet_}) {
    list->reserve(kReservedTasks);
  }
  for (Lanes* lanes : {&scaledLanes_, &realLanes_}) {
    for (Lane& lane : *lanes) lane.waits.reserve(kReservedTasks);
  }
  tasks_.reserve(kReservedTasks);
  due_.reserve(kReservedTasks);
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
  task->startOrder = started_++;
  handle.promise().task = task;
  task->slot = static_cast<std::uint32_t>(tasks_.size());
  tasks_.push_back(task);
  ++owner.routineCount_;
  Resume(*task);
}

void RoutineScheduler::BeginWait(RoutineTask& task, RoutineTask::WaitKind kind, float seconds) {
  ENGINE_ASSERT(task.running && tasks_[task.slot] == &task,
                "only the running routine begins a wait");
  const bool real = kind == RoutineTask::WaitKind::Real;
  const double startTime = real ? clock_.realTime : clock_.time;
  task.wait = {startTime, clock_.frame, seconds, kind, ++waitsBegun_};
  if (kind == RoutineTask::WaitKind::Frame) {
    nextFrame_.push_back({0.0, task.wait.serial, &task});
    return;
  }
  const double deadline = startTime + (static_cast<double>(seconds) - kWaitTolerance);
  if (std::isnan(deadline)) return;  // a wait of no number of seconds never ends
  const Filed filed{deadline, task.wait.serial, &task};
  if (Lane* lane = LaneFor(real ? realLanes_ : scaledLanes_, seconds, deadline)) {
    lane->waits.push_back(filed);
    return;
  }
  std::vector<Filed>& timers = real ? realTimers_ : scaledTimers_;
  timers.push_back(filed);
  std::push_heap(timers.begin(), timers.end(), EndsLater<Filed, Filed>);
}

RoutineScheduler::Lane* RoutineScheduler::LaneFor(Lanes& lanes, float seconds, double deadline) {
  Lane* empty = nullptr;
  for (Lane& lane : lanes) {
    const bool drained = lane.front == lane.waits.size();
    if (std::memcmp(&lane.seconds, &seconds, sizeof seconds) == 0) {
      // Its waits began no later than this one, unless the clock went back.
      if (drained || lane.waits.back().deadline <= deadline) return &lane;
      return nullptr;
    }
    if (drained && empty == nullptr) empty = &lane;
  }
  if (empty != nullptr) {
    empty->seconds = seconds;
    empty->waits.clear();
    empty->front = 0;
  }
  return empty;
}

void RoutineScheduler::EndWait(RoutineTask& task) {
  ENGINE_ASSERT(tasks_[task.slot] == &task, "a waiting routine is at its own slot");
  task.wait.kind = RoutineTask::WaitKind::None;
  task.wait.serial = 0;
}

bool RoutineScheduler::IsDue(const RoutineTask::Wait& wait) const {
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
  ENGINE_ASSERT(!task.running && task.root && task.leaf,
                "a routine that is running is not resumed again from inside itself");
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
    ENGINE_ASSERT(task.owner->routineCount_ > 0, "an owner counts each routine it runs");
    --task.owner->routineCount_;
  }
  task.finished = true;
  task.wait.serial = 0;
  Remove(task);
}

// The last task takes the place of the one that ended; start order is the tasks' own.
void RoutineScheduler::Remove(RoutineTask& task) {
  ENGINE_ASSERT(tasks_[task.slot] == &task, "a routine leaves from its own slot");
  RoutineTask* last = tasks_.back();
  tasks_[task.slot] = last;
  last->slot = task.slot;
  tasks_.pop_back();
  freeTasks_.push_back(&task);
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  // From the back: a task that stops is replaced by the last one, which has been seen already.
  for (std::size_t i = tasks_.size(); i-- > 0;) {
    if (i < tasks_.size() && tasks_[i]->owner == &owner && tasks_[i]->root) Stop(*tasks_[i]);
  }
}

void RoutineScheduler::CollectDue(std::vector<Filed>& timers, double now) {
  while (!timers.empty() && timers.front().deadline <= now + kDeadlineSlack) {
    std::pop_heap(timers.begin(), timers.end(), EndsLater<Filed, Filed>);
    const Filed filed = timers.back();
    timers.pop_back();
    if (!Current(filed)) continue;
    if (IsDue(filed.task->wait)) {
      due_.push_back({filed.task->startOrder, filed.serial, filed.task});
    } else {
      notYet_.push_back(filed);
    }
  }
  for (const Filed& filed : notYet_) {
    timers.push_back(filed);
    std::push_heap(timers.begin(), timers.end(), EndsLater<Filed, Filed>);
  }
  notYet_.clear();
}

// A lane's waits are of one length and in the order they began, so once one is not due none
// behind it is: it began no earlier, in no earlier frame.
void RoutineScheduler::CollectDue(Lanes& lanes, double now) {
  for (Lane& lane : lanes) {
    for (; lane.front < lane.waits.size(); ++lane.front) {
      const Filed& filed = lane.waits[lane.front];
      if (filed.deadline > now + kDeadlineSlack) break;
      if (!Current(filed)) continue;
      if (!IsDue(filed.task->wait)) break;
      due_.push_back({filed.task->startOrder, filed.serial, filed.task});
    }
    // The taken waits are dropped once they are half the lane, so a lane that never drains does
    // not grow.
    if (lane.front == lane.waits.size()) {
      lane.waits.clear();
      lane.front = 0;
    } else if (2 * lane.front >= lane.waits.size()) {
      lane.waits.erase(lane.waits.begin(),
                       lane.waits.begin() + static_cast<std::ptrdiff_t>(lane.front));
      lane.front = 0;
    }
  }
}

void RoutineScheduler::CollectNextFrame() {
  std::size_t kept = 0;
  for (const Filed& filed : nextFrame_) {
    if (!Current(filed)) continue;
    if (IsDue(filed.task->wait)) {
      due_.push_back({filed.task->startOrder, filed.serial, filed.task});
    } else {
      nextFrame_[kept++] = filed;
    }
  }
  nextFrame_.resize(kept);
}

void RoutineScheduler::ResumeDue() {
  due_.clear();
  CollectDue(scaledTimers_, clock_.time);
  CollectDue(realTimers_, clock_.realTime);
  CollectDue(scaledLanes_, clock_.time);
  CollectDue(realLanes_, clock_.realTime);
  CollectNextFrame();
  std::sort(due_.begin(), due_.end(),
            [](const Due& a, const Due& b) { return a.startOrder < b.startOrder; });
  // Routines started during this phase already ran their first step and wait for a later frame;
  // one stopped by a routine resumed before it no longer has the wait it was due on.
  for (const Due& due : due_) {
    RoutineTask& task = *due.task;
    if (task.wait.serial == due.serial && task.root && !task.finished) Resume(task);
  }
}

}  // namespace engine
