// Runs the game's own build list headless on a temporary data folder: tests prepare the stored
// progress, start a scene and step frames.
#pragma once

#include "content/GameScenes.h"
#include "enemy/EnemyDraw.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class GameFixture : public testing::Test {
 protected:
  static constexpr double kFrameTime = 1.0 / 60.0;
  static constexpr int kPauseFrames = 600;  // ten seconds: longer than any card pause

  // The store before the game starts; what is written here is what a player's file would hold.
  engine::PreferenceStore& StoredProgress() {
    if (!engine_) engine_ = std::make_unique<engine::Engine>(Settings(), content::GameScenes());
    return engine_->Prefs();
  }

  void StartScene(const std::string& nameOrIndex) {
    StoredProgress();
    const auto* scene = engine_->BuildList().Find(nameOrIndex);
    ASSERT_NE(scene, nullptr) << nameOrIndex;
    engine_->Start(*scene);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(kFrameTime);
  }

  // Runs frames until the battle's card pause has dealt, picks the first card and runs on until
  // the battle has resumed.
  void PassTheCardPause() {
    EnemyDraw* director = engine_->GetWorld().FindComponent<EnemyDraw>();
    ASSERT_NE(director, nullptr);
    for (int frame = 0; frame < kPauseFrames && engine::Time::Scale() != 0.0f; ++frame) Step();
    ASSERT_EQ(engine::Time::Scale(), 0.0f) << "no card pause came";
    director->NoWaitNeeded(engine::PointerEvent{});
    for (int frame = 0; frame < kPauseFrames && director->haveToWait; ++frame) Step();
    ASSERT_FALSE(director->haveToWait) << "the card pause did not end";
  }

  // A fresh game on an empty data folder, for tests that play a table of cases.
  void StartOver() {
    engine_.reset();
    std::filesystem::remove_all(dataDir_.Path());
    std::filesystem::create_directories(dataDir_.Path());
  }

  engine::Engine& Game() { return *engine_; }
  const std::string& SceneName() const { return engine_->GetWorld().LoadedScene()->Name(); }

  TempDir dataDir_;
  bool showHints_ = false;    // set before the game starts: a run that a person plays
  bool inPage_ = false;       // set before the game starts: it plays as in a web page
  bool lookEffects_ = false;  // set before the game starts: someone watches (shake, confetti)
  std::uint32_t seed_ = 7;    // set before the game starts: which seeded game it replays

 private:
  engine::EngineSettings Settings() const {
    engine::EngineSettings settings;
    settings.dataDir = dataDir_.Path();
    settings.seed = seed_;
    settings.showHints = showHints_;
    settings.inPage = inPage_;
    settings.lookEffects = lookEffects_;
    return settings;
  }

  std::unique_ptr<engine::Engine> engine_;
};
