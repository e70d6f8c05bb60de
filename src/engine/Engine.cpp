#include "engine/Engine.h"

#include "engine/AssetPaths.h"
#include "engine/ListExtensions.h"
#include "engine/Random.h"
#include "engine/RoutineFramePool.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/audio/SilentAudio.h"

#include <iostream>
#include <string>

namespace engine {
namespace {
Engine* current = nullptr;
// Routine frames up to this size are ready before the first frame; larger ones are rare.
constexpr std::size_t kReservedRoutineFrame = 1024;
}  // namespace

Engine::Engine(EngineSettings settings, SceneList buildList)
    : previous_(current),
      buildList_(std::move(buildList)),
      prefs_(settings.dataDir / kPreferenceFileName),
      shippedDataFolder_(settings.shippedDataFolder.empty() ? engine::ShippedDataFolder()
                                                            : settings.shippedDataFolder),
      showFrameRate_(settings.showFrameRate),
      resources_(settings.resourcesFolder.empty() ? AssetsRoot() / "resources"
                                                  : settings.resourcesFolder),
      scheduler_(clock_),
      world_(scheduler_) {
  current = this;
  RoutineFramePool::Reserve(kReservedRoutineFrame);
  if (settings.seed) {
    Random::Seed(*settings.seed);
    ListExtensions::Seed(*settings.seed + 1u);
  }
  if (settings.sound) {
    std::string error;
    audio_ = OpenAlAudio::Open(error);
    if (!audio_) std::cerr << "line-legion: sound is off: " << error << "\n";
  }
  if (!audio_) audio_ = std::make_unique<SilentAudio>();
  previousAudio_ = InstallAudio(audio_.get());
}

Engine::~Engine() {
  // Scene objects' last hooks reach this engine's services, even when another engine is current.
  Engine* const wasCurrent = current;
  current = this;
  world_.UnloadAll();
  InstallAudio(previousAudio_);
  current = wasCurrent == this ? previous_ : wasCurrent;
}

Engine& Engine::Current() { return *current; }

void Engine::Start(const SceneList::Entry& firstScene) { world_.LoadNow(firstScene); }

void Engine::RequestLoad(const SceneList::Entry& scene) { pendingLoad_ = &scene; }

void Engine::RunFrame(double realFrameTime) {
  clock_.BeginFrame(realFrameTime);
  Audio().Update(clock_.frame, clock_.realTime);
  backPressed_ = backConsumed_ = false;
  if (inputSource_) {
    inputSource_(pointer_);
  } else {
    pointer_.BeginFrame();
  }
  world_.RunFirstFrames();
  physics_.Advance(clock_.deltaTime, clock_.timeScale);
  pointerEvents_.Dispatch(pointer_, viewport_, world_, layout_);
  world_.RunFrameTicks();
  scheduler_.ResumeDue();
  world_.DestroyPending();
  if (backPressed_ && !backConsumed_) quitRequested_ = true;
  if (presenter_) presenter_();
  if (pendingLoad_ != nullptr) {
    const SceneList::Entry* scene = pendingLoad_;
    pendingLoad_ = nullptr;
    world_.LoadNow(*scene);
  }
}

void Engine::SetInputScript(InputScript script) {
  SetInputSource([this, script = std::move(script)](PointerState& pointer) mutable {
    script.BeginFrame(clock_.frame, clock_.realTime, pointer);
  });
}

void Engine::Shutdown() { prefs_.Flush(); }

PreferenceStore& Prefs() { return Engine::Current().Prefs(); }

}  // namespace engine
