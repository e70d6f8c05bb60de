#include "engine/Engine.h"

#include "engine/AssetPaths.h"
#include "engine/ListExtensions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RoutineFramePool.h"
#include "engine/WorldInternal.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFinish.h"

#include <algorithm>
#include <chrono>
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
// Real time is a sum of frame times; a fade-out of whole frames must not miss its last one.
constexpr double kFadeTolerance = 1e-5;

// Pointer events reach the scene through the main camera's view.
std::optional<Ray> MainCameraRay(glm::vec2 position, glm::vec2 viewportSize) {
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return std::nullopt;
  return camera->ScreenPointToRay(position, viewportSize);
}
}  // namespace

Engine::Engine(EngineSettings settings, SceneList buildList)
    : buildList_(std::move(buildList)),
      sceneFadeOutSeconds_(std::max(settings.sceneFadeOutSeconds, 0.0)),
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
      pointerEvents_(MainCameraRay),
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

// The load's time is set before the scene is built, so that a load its creation steps ask for
// (a first scene that passes straight on to another) finds the view still black.
void Engine::Start(const SceneList::Entry& firstScene) {
  loadedAt_ = clock_.realTime;
  WorldInternal::LoadNow(world_, firstScene);
}

void Engine::RequestLoad(const SceneList::Entry& scene) {
  // The fade-out starts from whatever black still covers the view, so a load asked for while the
  // last one is fading in goes on at once from there, with no flash of the scene it leaves.
  if (pendingLoad_ == nullptr) {
    fadeOutBegan_ = clock_.realTime - sceneFadeOutSeconds_ * SceneFadeCover(SecondsSinceLoad());
  }
  pendingLoad_ = &scene;
}

bool Engine::FadeOutOver() const {
  return clock_.realTime - fadeOutBegan_ >= sceneFadeOutSeconds_ - kFadeTolerance;
}

float Engine::SceneCover() const {
  const float fadingIn = SceneFadeCover(SecondsSinceLoad());
  if (!FadingOut()) return fadingIn;
  const double share = (clock_.realTime - fadeOutBegan_) / sceneFadeOutSeconds_;
  return std::max(fadingIn, static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

void Engine::SetSuspended(bool suspended) {
  suspended_ = suspended;
  audio_->SetSilenced(suspended);
}

void Engine::RunFrame(double realFrameTime) {
  if (suspended_) {
    ReadInput();
    return;
  }
  const auto began = std::chrono::steady_clock::now();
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
  if (pendingLoad_ != nullptr && FadeOutOver()) {
    const SceneList::Entry* scene = pendingLoad_;
    pendingLoad_ = nullptr;
    loadedAt_ = clock_.realTime;
    WorldInternal::LoadNow(world_, *scene);
    // A slow motion belongs to the moment it shows; the next scene starts at its own pace.
    clock_.slowMotionEnd = 0.0;
  }
  frameTimes_.Record(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

void Engine::ReadInput() {
  backPressed_ = backConsumed_ = false;
  if (!inputSource_) {
    pointer_.BeginFrame();
    return;
  }
  inputSource_(reported_);
  // Every source passes here, the window's and the page's events, a script and the bot alike.
  reported_.KeepInReach();
  IgnorePressesWhileFadingOut();
}

// The player has chosen where to go and the view is going dark: a press begun now is ignored
// until its release, even one held on into the next scene, so that a second tap lands neither on
// the page that goes nor on the one that comes. A press held from before goes on as it was.
void Engine::IgnorePressesWhileFadingOut() {
  if (FadingOut()) {
    backPressed_ = false;
    if (reported_.down) pressIgnored_ = true;
  } else if (reported_.down) {
    pressIgnored_ = false;
  }
  pointer_ = reported_;
  if (!pressIgnored_) return;
  pointer_.down = pointer_.held = pointer_.up = false;
  pointer_.touchCount = 0;
  if (reported_.up && !reported_.held) pressIgnored_ = false;
}

void Engine::SetInputScript(InputScript script) {
  SetInputSource([this, script = std::move(script)](PointerState& pointer) mutable {
    script.BeginFrame(clock_.frame, clock_.realTime, pointer);
  });
}

bool Engine::Shutdown() { return prefs_.Flush(); }

PreferenceStore& Prefs() { return Engine::Current().Prefs(); }

}  // namespace engine
