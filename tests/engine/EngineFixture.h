// A headless engine on a throw-away data folder, with a build list of two scenes whose builders
// the test supplies, and a probe component that writes every hook call into one shared log.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace engine_test {

using Log = std::vector<std::string>;

// For comparing logs whose order within one step is not promised.
inline Log Sorted(Log log) {
  std::sort(log.begin(), log.end());
  return log;
}

// Every probe of every test writes here; the fixture clears it before each test.
inline Log& Events() {
  static Log events;
  return events;
}

inline void Record(std::string entry) { Events().push_back(std::move(entry)); }

// The entries of the log that name this hook ("a.frame", "b.frame" for "frame"), in log order.
inline Log EventsOf(std::string_view hook) {
  Log found;
  for (const std::string& entry : Events()) {
    const auto dot = entry.rfind('.');
    if (dot != std::string::npos && std::string_view(entry).substr(dot + 1) == hook) {
      found.push_back(entry);
    }
  }
  return found;
}

// Position of the first log entry equal to `entry`, or -1.
inline long IndexOf(std::string_view entry) {
  const auto& events = Events();
  auto found = std::find(events.begin(), events.end(), entry);
  return found == events.end() ? -1 : static_cast<long>(found - events.begin());
}

inline long CountOf(std::string_view entry) {
  return static_cast<long>(std::count(Events().begin(), Events().end(), entry));
}

// Logs "<label>.<hook>" for every hook, then runs the action the test attached to that hook.
class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)

 public:
  using Action = std::function<void(Probe&)>;

  Probe() : label(std::exchange(NextLabel(), "?")) {}

  // The label the next probe takes: AddComponent runs the creation hooks of a component added to
  // a live object before it returns, so the label has to be there from construction.
  static std::string& NextLabel() {
    static std::string next = "?";
    return next;
  }

  std::string label;
  int value = 0;
  ENGINE_FIELDS(label, value)

  Action onCreate, onEnabled, onFirstFrame, onFrame, onDisabled, onDestroyed;

  void OnCreate() override { Hook("create", onCreate); }
  void OnEnabled() override { Hook("enabled", onEnabled); }
  void OnFirstFrame() override { Hook("firstframe", onFirstFrame); }
  void OnFrame() override { Hook("frame", onFrame); }
  void OnDisabled() override { Hook("disabled", onDisabled); }
  void OnDestroyed() override { Hook("destroyed", onDestroyed); }

 private:
  void Hook(const char* hook, const Action& action) {
    Record(label + "." + hook);
    if (action) action(*this);
  }
};

inline Probe& AddProbe(engine::SceneObject& object, std::string label) {
  Probe::NextLabel() = std::move(label);
  return object.AddComponent<Probe>();
}

// Runs `action` in the routine phase, `frames` frames after the one it was started in.
inline engine::Routine AfterFrames(int frames, std::function<void()> action) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  action();
}

class EngineFixture : public testing::Test {
 protected:
  static constexpr double kFrameTime = 1.0 / 60.0;
  static constexpr int kFirstScene = 0;
  static constexpr int kSecondScene = 1;

  void SetUp() override {
    static std::atomic<int> serial{0};
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("line-legion-engine-") + (test ? test->name() : "test") + "-" +
                       std::to_string(getpid()) + "-" + std::to_string(serial++);
    std::replace(name.begin(), name.end(), '/', '_');
    dataDir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dataDir_);
    Events().clear();
  }

  void TearDown() override {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    Events().clear();
  }

  // The builders of build index 0 ("First") and 1 ("Second"); either may stay empty.
  engine::SceneBuilder buildFirst;
  engine::SceneBuilder buildSecond;
  // Where the engine reads its shipped data from; empty for the game's own.
  std::filesystem::path shippedDataFolder;
  bool showHints = false;            // as a run that a person plays
  bool inPage = false;               // the engine plays as in a web page
  bool lookEffects = false;          // as a windowed run: shake, slow motion and confetti play
  double sceneFadeOutSeconds = 0.0;  // as a run a person plays: loads wait for the view to go dark

  // A fresh engine (any earlier one is shut first) and a fresh log; then loads one of the two
  // scenes, as the game does before its first frame.
  void Start(int buildIndex = kFirstScene) {
    engine_.reset();
    Events().clear();
    engine::SceneList list;
    list.Add(kFirstScene, "First", [this](engine::Scene& scene) {
      if (buildFirst) buildFirst(scene);
    });
    list.Add(kSecondScene, "Second", [this](engine::Scene& scene) {
      if (buildSecond) buildSecond(scene);
    });
    engine::EngineSettings settings;
    settings.dataDir = dataDir_;
    settings.seed = 1;
    settings.shippedDataFolder = shippedDataFolder;
    settings.showHints = showHints;
    settings.inPage = inPage;
    settings.lookEffects = lookEffects;
    settings.sceneFadeOutSeconds = sceneFadeOutSeconds;
    engine_ = std::make_unique<engine::Engine>(std::move(settings), std::move(list));
    engine_->Start(*engine_->BuildList().FindByIndex(buildIndex));
  }

  // Destroys the engine; every scene object left gets its last hooks.
  void ShutDown() { engine_.reset(); }

  void Step(int frames = 1, double frameTime = kFrameTime) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(frameTime);
  }

  engine::Engine& Game() { return *engine_; }
  engine::World& TheWorld() { return engine_->GetWorld(); }
  engine::Scene& LoadedScene() { return *engine_->GetWorld().LoadedScene(); }
  long Frame() const { return engine_->GetClock().frame; }

  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace engine_test
