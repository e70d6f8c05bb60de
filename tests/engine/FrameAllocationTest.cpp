// A battle runs thousands of components at 60 frames a second on a phone, so a frame in steady
// play must not reach the general heap at all.
#include "EngineFixture.h"
#include "support/AllocationCounter.h"

#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace engine_test {
namespace {

using engine::Routine;

// Does nothing, but has a frame tick of its own, so it sits on the tick list.
class Idle : public engine::Component {
  ENGINE_COMPONENT(Idle)

 public:
  void OnFrame() override {}
};

Routine WaitLoop(int& wakes) {
  for (;;) {
    co_await engine::WaitSeconds{0.05f};
    ++wakes;
  }
}

Routine Immediate(int& finished) {
  ++finished;
  co_return;
}

Routine Brief(int& finished) {
  co_await Immediate(finished);  // a nested routine that ends in its first step
  co_await engine::NextFrame{};
  ++finished;
}

// Starts one short routine every frame; the one started in the frame before ends in this one.
class Spawner : public engine::Component {
  ENGINE_COMPONENT(Spawner)

 public:
  int finished = 0;
  int wakes = 0;
  void OnCreate() override { StartRoutine(WaitLoop(wakes)); }
  void OnFrame() override { StartRoutine(Brief(finished)); }
};

class FrameAllocation : public EngineFixture {
 protected:
  static constexpr int kObjects = 1000;
  static constexpr int kPerObject = 10;  // 10,000 ticking components in all

  void BuildIdleScene(engine::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
      // Half the objects are children, so the walk covers a hierarchy and not just roots.
      engine::SceneObject& object = i % 2 == 0 || lastRoot_ == nullptr
                                        ? scene.CreateObject("Soldier" + std::to_string(i))
                                        : lastRoot_->AddChild("Part" + std::to_string(i));
      if (i % 2 == 0) lastRoot_ = &object;
      for (int c = 0; c < kPerObject; ++c) object.AddComponent<Idle>();
    }
  }

  // Allocations made by the engine over `frames` frames.
  long CountedFrames(int frames) {
    AllocationCounter counter;
    Step(frames);
    return counter.Count();
  }

  engine::SceneObject* lastRoot_ = nullptr;
};

// Called through volatile pointers, so the compiler cannot pair off and drop the calls.
TEST_F(FrameAllocation, CountingSeesPlainAndAlignedAllocations) {
  void* (*volatile plain)(std::size_t) = &::operator new;
  void* (*volatile aligned)(std::size_t, std::align_val_t) = &::operator new;
  long counted = 0;
  void* first;
  void* second;
  {
    AllocationCounter counter;
    first = plain(24);
    second = aligned(64, std::align_val_t{64});
    counted = counter.Count();
  }
  EXPECT_EQ(counted, 2) << "the replaced allocation functions are not the ones in use";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % 64, 0u);
  ::operator delete(first);
  ::operator delete (second, std::align_val_t{64});
}

TEST_F(FrameAllocation, TenThousandTickingComponentsAllocateNothingPerFrame) {
  buildFirst = [this](engine::Scene& scene) { BuildIdleScene(scene); };
  Start();
  Step(3);  // first frames, the first merge of the tick list
  EXPECT_EQ(CountedFrames(1), 0);
  EXPECT_EQ(CountedFrames(10), 0);
}

TEST_F(FrameAllocation, RoutinesStartingWaitingAndEndingEachFrameAllocateNothing) {
  buildFirst = [this](engine::Scene& scene) {
    BuildIdleScene(scene);
    scene.CreateObject("Spawner").AddComponent<Spawner>();
  };
  Start();
  Step(20);  // fills the routine frame pool and the scheduler's spare tasks
  const Spawner& spawner = *engine::FindComponent<Spawner>();
  const int finishedBefore = spawner.finished;
  const int wakesBefore = spawner.wakes;

  EXPECT_EQ(CountedFrames(1), 0);
  EXPECT_EQ(CountedFrames(10), 0);
  // The routines did run while counting: two counts per short routine, a wake every 3 frames.
  EXPECT_EQ(spawner.finished - finishedBefore, 2 * 11);
  EXPECT_GE(spawner.wakes - wakesBefore, 3);
}

}  // namespace
}  // namespace engine_test
