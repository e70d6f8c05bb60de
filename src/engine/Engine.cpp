#include "engine/Engine.h"

#include "engine/ListExtensions.h"
#include "engine/Random.h"

namespace engine {
namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineSettings settings, SceneList buildList)
    : previous_(current),
      buildList_(std::move(buildList)),
      prefs_(settings.dataDir / kPreferenceFileName),
      scheduler_(clock_),
      world_(scheduler_) {
  current = this;
  if (settings.seed) {
    Random::Seed(*settings.seed);
    ListExtensions::Seed(*settings.seed + 1u);
  }
}

Engine::~Engine() {
  // Scene objects' last hooks still reach this engine's services.
  world_.UnloadAll();
  current = previous_;
}

Engine& Engine::Current() { return *current; }

void Engine::Start(const SceneList::Entry& firstScene) { world_.LoadNow(firstScene); }

void Engine::RequestLoad(const SceneList::Entry& scene) { pendingLoad_ = &scene; }

void Engine::RunFrame(double realFrameTime) {
  clock_.BeginFrame(realFrameTime);
  if (inputScript_) {
    inputScript_->BeginFrame(clock_.frame, clock_.realTime, pointer_);
  } else {
    pointer_.BeginFrame();
  }
  world_.RunFirstFrames();
  world_.RunFrameTicks();
  scheduler_.ResumeDue();
  world_.DestroyPending();
  if (pendingLoad_ != nullptr) {
    const SceneList::Entry* scene = pendingLoad_;
    pendingLoad_ = nullptr;
    world_.LoadNow(*scene);
  }
}

void Engine::Shutdown() { prefs_.Flush(); }

PreferenceStore& Prefs() { return Engine::Current().Prefs(); }

}  // namespace engine
