// What only the engine itself asks of the world: the frame phases in their order, scene loading,
// and the lifecycle bookkeeping that components report as they become live or go. Game code
// includes World.h alone.
#pragma once

#include "engine/World.h"

#include <cstdint>

namespace engine {

class WorldInternal {
 public:
  static void LoadNow(World& world, const SceneList::Entry& entry) { world.LoadNow(entry); }
  static void UnloadAll(World& world) { world.UnloadAll(); }

  static void RunFirstFrames(World& world) { world.RunFirstFrames(); }
  static void RunFrameTicks(World& world) { world.RunFrameTicks(); }
  static void DestroyPending(World& world) { world.DestroyPending(); }

  static std::uint64_t NextCreationOrder(World& world) { return world.NextCreationOrder(); }
  static void OnLive(World& world, Component& component) { world.OnLive(component); }
  static void OnNotLive(World& world, Component& component) { world.OnNotLive(component); }
  static void Forget(World& world, Component& component) { world.Forget(component); }
  static RoutineScheduler& Scheduler(World& world) { return world.Scheduler(); }
};

}  // namespace engine
