// The running game: clock, input, preference store, routines, the world of scene objects and the
// build list, stepped one frame at a time in the engine's fixed phase order. One engine is
// current at a time; the services that game code calls (Time, Input, Prefs, Scenes, Find...)
// reach it. The newest engine alive is current; when it goes, the newest of those left is, so
// engines may end in any order.
#pragma once

#include "engine/FrameTimes.h"
#include "engine/InputScript.h"
#include "engine/PointerState.h"
#include "engine/PreferenceStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

struct EngineSettings {
  std::filesystem::path dataDir;      // where the preference store lives
  std::optional<std::uint32_t> seed;  // fixes both random generators for a replay
  bool sound = false;  // plays through the audio device; headless runs and tests stay silent
  // Where the shipped data files are read from; empty means assets/data beside the executable.
  // A location with "://" is fetched instead of read.
  std::filesystem::path shippedDataFolder;
  // Where sprite files named by resource path are; empty means assets/resources.
  std::filesystem::path resourcesFolder;
  bool showFrameRate = false;  // the run asks for the frame-rate label, whatever is stored
  // The run shows the hints that teach a newcomer (a person plays it, or it was asked for).
  bool showHints = false;
  // Someone watches the run: presentation-only effects (camera shake, slow motion, confetti) play.
  // Headless runs and tests leave them out, so that a seeded run's state never depends on them.
  bool lookEffects = false;
  // A person plays in a window: a requested scene load waits this many real seconds while the view
  // fades to black, and presses begun in that time are ignored. At 0 (headless runs, scripts, the
  // bot, tests) a load takes effect at the end of the frame that asked for it, so a seeded run's
  // frames never depend on it.
  double sceneFadeOutSeconds = 0.0;
#ifdef __EMSCRIPTEN__
  static constexpr bool kBuiltForPage = true;
#else
  static constexpr bool kBuiltForPage = false;
#endif
  // The run plays in a web page, which the browser leaves and the program cannot: the browser
  // build says so, and a test may pretend to be one.
  bool inPage = kBuiltForPage;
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
  // One frame of `realFrameTime` seconds, in this order of phases:
  //   1. time: both clocks advance (scaled frame time is real frame time times the time
  //      scale), and the sound catches up with them
  //   2. input: the pointer's down, held and up of this frame, its position, the touch count
  //   3. first frames of the components that are due one, in creation order
  //   4. physics: fixed steps of scaled time (none at a scale of 0, a few at most), each
  //      followed by the delivery of its new contacts
  //   5. pointer events: UI elements first, then scene objects under the pointer by ray cast
  //   6. frame ticks of live components, in creation order
  //   7. timed routines whose waits are over resume, in the order they were started
  //   8. deferred destruction
  //   9. rendering (windowed runs)
  //  10. a requested scene load takes effect, once the view has faded out
  void RunFrame(double realFrameTime);
  // Takes effect at the end of the current frame, after every handler has run, or of the frame
  // that ends the fade-out when the run fades scene changes. A later request in the meantime
  // replaces the scene to load without starting the fade again.
  void RequestLoad(const SceneList::Entry& scene);
  // A normal quit: the preference store is flushed. False when it could not be saved.
  bool Shutdown();

  // Where the input phase of each frame gets the pointer from (a script, a window); without a
  // source the pointer only loses last frame's edges.
  void SetInputSource(std::function<void(PointerState&)> source) {
    inputSource_ = std::move(source);
  }
  void SetInputScript(InputScript script);
  // Draws the frame (windowed runs); called in the rendering phase, before a scene load.
  void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }

  // The back key: game code that has a page or pop-up to leave consumes it; otherwise the game
  // quits at the end of the frame.
  void PressBack() { backPressed_ = true; }
  bool BackPressed() const { return backPressed_ && !backConsumed_; }
  void ConsumeBack() { backConsumed_ = true; }
  void RequestQuit() { quitRequested_ = true; }
  // While the player has switched away, a frame only reads the input (to see them come back):
  // no clock advances, nothing runs, nothing is drawn and nothing is heard, so the game is where
  // they left it.
  void SetSuspended(bool suspended);
  bool Suspended() const { return suspended_; }
  bool QuitRequested() const { return quitRequested_; }

  Clock& GetClock() { return clock_; }
  // Real seconds from the last scene load to this frame, for what is only seen (a fade in).
  double SecondsSinceLoad() const { return clock_.realTime - loadedAt_; }
  // A load waits for the view to go dark.
  bool FadingOut() const { return pendingLoad_ != nullptr && sceneFadeOutSeconds_ > 0.0; }
  // How opaque the black over the view is now: fading in after a load, fading out before one.
  float SceneCover() const;
  PointerState& Pointer() { return pointer_; }
  const PointerEvents& GetPointerEvents() const { return pointerEvents_; }
  PreferenceStore& Prefs() { return prefs_; }
  World& GetWorld() { return world_; }
  PhysicsWorld& Physics() { return physics_; }
  AudioBackend& GetAudio() { return *audio_; }
  const Viewport& GetViewport() const { return viewport_; }
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  // The UI as laid out for this frame's drawing and hit tests.
  UILayout& Layout() { return layout_; }
  RoutineScheduler& Scheduler() { return scheduler_; }
  Resources& GetResources() { return resources_; }
  const std::filesystem::path& ShippedDataFolder() const { return shippedDataFolder_; }
  const SceneList& BuildList() const { return buildList_; }
  bool ShowsFrameRate() const { return showFrameRate_; }
  bool ShowsHints() const { return showHints_; }
  bool PlaysLookEffects() const { return lookEffects_; }
  bool InPage() const { return inPage_; }
  // The wall time of every frame run so far, from its first phase through its rendering (the
  // draw calls submitted, not the GPU's work); a suspended frame runs nothing and is not counted.
  const FrameTimes& GetFrameTimes() const { return frameTimes_; }

 private:
  // The input phase: last frame's edges and back key go, the source reports this frame's.
  void ReadInput();
  void IgnorePressesWhileFadingOut();
  bool FadeOutOver() const;

  SceneList buildList_;
  Clock clock_;
  PointerState pointer_;   // as the game sees it
  PointerState reported_;  // as the input source reports it
  bool pressIgnored_ = false;
  std::function<void(PointerState&)> inputSource_;
  std::function<void()> presenter_;
  bool backPressed_ = false;
  bool backConsumed_ = false;
  bool quitRequested_ = false;
  bool suspended_ = false;
  double loadedAt_ = 0.0;  // the clock's real time at the last scene load
  double sceneFadeOutSeconds_;
  double fadeOutBegan_ = 0.0;  // the real time at which the pending load's fade-out was clear
  PreferenceStore prefs_;
  std::filesystem::path shippedDataFolder_;
  bool showFrameRate_;
  bool showHints_;
  bool lookEffects_;
  bool inPage_;
  Resources resources_;
  RoutineScheduler scheduler_;
  std::unique_ptr<AudioBackend> audio_;
  PhysicsWorld physics_;
  Viewport viewport_;
  UILayout layout_;
  PointerEvents pointerEvents_;
  World world_;  // last, so that scene objects go before the routines and services they use
  const SceneList::Entry* pendingLoad_ = nullptr;
  FrameTimes frameTimes_;
};

}  // namespace engine
