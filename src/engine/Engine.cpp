#include "engine/Engine.h"

#include "engine/AssetPaths.h"
#include "engine/ListExtensions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RoutineFramePool.h"
#include "engine/WorldInternal.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {
// Every engine alive, oldest first. Engines may end in any order (tests keep one per fixture and
// make more), so the one that takes over is always looked up among the living, never remembered.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
Engine* current = nullptr;
// Routine frames up to this size are ready before the first frame; larger ones are rare.
constexpr std::size_t kReservedRoutineFrame = 1024;
}  // namespace

Engine::Engine(EngineSettings settings, SceneList buildList)
    : buildList_(std::move(buildList)),
      prefs_(settings.dataDir / kPreferenceFileName),
      shippedDataFolder_(settings.shippedDataFolder.empty() ? engine::ShippedDataFolder()
                                                            : settings.shippedDataFolder),
      showFrameRate_(settings.showFrameRate),
      showHints_(settings.showHints),
      lookEffects_(settings.lookEffects),
      inPage_(settings.inPage),
      resources_(settings.resourcesFolder.empty() ? AssetsRoot() / "resources"
                                                  : settings.resourcesFolder),
      scheduler_(clock_),
      world_(scheduler_) {
  LiveEngines().push_back(this);
  current = this;
  RoutineFramePool::Reserve(kReservedRoutineFrame);
  if (settings.seed) {
    Random::Seed(*settings.seed);
    ListExtensions::Seed(*settings.seed + 1u);
  }
  if (settings.sound) {
    std::string error;
    audio_ = OpenAlAudio::Open(error);
    if (!audio_) Log(LogLevel::Warning, "sound is off: ", error);
  }
  if (!audio_) audio_ = std::make_unique<SilentAudio>();
  InstallAudio(*audio_);
}

Engine::~Engine() {
  // Scene objects' last hooks reach this engine's services, even when another engine is current.
  Engine* const wasCurrent = current;
  current = this;
  WorldInternal::UnloadAll(world_);
  UninstallAudio(*audio_);
  std::vector<Engine*>& live = LiveEngines();
  live.erase(std::find(live.begin(), live.end(), this));
  if (wasCurrent != this) {
    current = wasCurrent;
  } else {
    current = live.empty() ? nullptr : live.back();
  }
}

Engine& Engine::Current() {
  if (current == nullptr) {
    // Game code runs only inside an engine; reaching here is a programming error, and carrying
    // on would touch freed or missing services.
    Log(LogLevel::Error, "an engine service was used while no engine is running");
    std::abort();
  }
  return *current;
}

void Engine::Start(const SceneList::Entry& firstScene) {
  WorldInternal::LoadNow(world_, firstScene);
  loadedAt_ = clock_.realTime;
}

void Engine::RequestLoad(const SceneList::Entry& scene) { pendingLoad_ = &scene; }

void Engine::SetSuspended(bool suspended) {
  suspended_ = suspended;
  audio_->SetSilenced(suspended);
}

void Engine::RunFrame(double realFrameTime) {
  if (suspended_) {
    ReadInput();
    return;
  }
  clock_.BeginFrame(realFrameTime);
  Audio().Update(clock_.frame, clock_.realTime);
  ReadInput();
  WorldInternal::RunFirstFrames(world_);
  physics_.Advance(clock_.deltaTime, clock_.timeScale);
  pointerEvents_.Dispatch(pointer_, viewport_, world_, layout_);
  WorldInternal::RunFrameTicks(world_);
  scheduler_.ResumeDue();
  WorldInternal::DestroyPending(world_);
  // A page is left by the browser's own back, never by the program's.
  if (backPressed_ && !backConsumed_ && !inPage_) quitRequested_ = true;
  if (presenter_) presenter_();
  if (pendingLoad_ != nullptr) {
    const SceneList::Entry* scene = pendingLoad_;
    pendingLoad_ = nullptr;
    WorldInternal::LoadNow(world_, *scene);
    loadedAt_ = clock_.realTime;
    // A slow motion belongs to the moment it shows; the next scene starts at its own pace.
    clock_.slowMotionEnd = 0.0;
  }
}

void Engine::ReadInput() {
  backPressed_ = backConsumed_ = false;
  if (inputSource_) {
    inputSource_(pointer_);
  } else {
    pointer_.BeginFrame();
  }
}

void Engine::SetInputScript(InputScript script) {
  SetInputSource([this, script = std::move(script)](PointerState& pointer) mutable {
    script.BeginFrame(clock_.frame, clock_.realTime, pointer);
  });
}

bool Engine::Shutdown() { return prefs_.Flush(); }

PreferenceStore& Prefs() { return Engine::Current().Prefs(); }

}  // namespace engine
