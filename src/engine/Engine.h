// The running game: clock, input, preference store, routines, the world of scene objects and the
// build list, stepped one frame at a time in the engine's fixed phase order. One engine is
// current at a time; the services that game code calls (Time, Input, Prefs, Scenes, Find...)
// reach it.
#pragma once

#include "engine/InputScript.h"
#include "engine/PointerState.h"
#include "engine/PreferenceStore.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct EngineSettings {
  std::filesystem::path dataDir;     // where the preference store lives
  std::optional<std::uint32_t> seed;  // fixes both random generators for a replay
};

class Engine {
 public:
  Engine(EngineSettings settings, SceneList buildList);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();

  // Loads the first scene of the game before the first frame.
  void Start(const SceneList::Entry& firstScene);
  // One frame of `realFrameTime` seconds, in the engine's phase order.
  void RunFrame(double realFrameTime);
  // Takes effect at the end of the current frame, after every handler has run.
  void RequestLoad(const SceneList::Entry& scene);
  // A normal quit: the preference store is flushed.
  void Shutdown();

  void SetInputScript(InputScript script) { inputScript_ = std::move(script); }

  Clock& GetClock() { return clock_; }
  PointerState& Pointer() { return pointer_; }
  PreferenceStore& Prefs() { return prefs_; }
  World& GetWorld() { return world_; }
  RoutineScheduler& Scheduler() { return scheduler_; }
  const SceneList& BuildList() const { return buildList_; }

 private:
  Engine* previous_;
  SceneList buildList_;
  Clock clock_;
  PointerState pointer_;
  std::optional<InputScript> inputScript_;
  PreferenceStore prefs_;
  RoutineScheduler scheduler_;
  World world_;  // last, so that scene objects go before the routines and services they use
  const SceneList::Entry* pendingLoad_ = nullptr;
};

// The running engine's preference store.
PreferenceStore& Prefs();

}  // namespace engine
