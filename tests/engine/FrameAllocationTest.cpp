// A battle runs thousands of components at 60 frames a second on a phone, so a frame in steady
// play must not reach the general heap at all. Every global allocation function of this test
// program is replaced by a counting one; counting is on only around the frames under test.
#include "EngineFixture.h"

#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (size == 0) size = 1;
  return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting) ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  if (align <= alignof(std::max_align_t)) return std::malloc(size == 0 ? 1 : size);
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* OrThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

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
    allocations = 0;
    counting = true;
    Step(frames);
    counting = false;
    return allocations;
  }

  engine::SceneObject* lastRoot_ = nullptr;
};

// Called through volatile pointers, so the compiler cannot pair off and drop the calls.
TEST_F(FrameAllocation, CountingSeesPlainAndAlignedAllocations) {
  void* (*volatile plain)(std::size_t) = &::operator new;
  void* (*volatile aligned)(std::size_t, std::align_val_t) = &::operator new;
  allocations = 0;
  counting = true;
  void* first = plain(24);
  void* second = aligned(64, std::align_val_t{64});
  counting = false;
  EXPECT_EQ(allocations, 2) << "the replaced allocation functions are not the ones in use";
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
