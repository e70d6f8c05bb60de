// In a run a person plays, a scene change fades the view out before the load and in after it.
// The wait must be short and visible, and it must not let a nervous second tap through to either
// scene.
#include "EngineFixture.h"

#include "engine/Input.h"
#include "engine/PointerState.h"
#include "engine/SceneLoading.h"
#include "engine/render/ScreenFinish.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine_test {
namespace {

using engine::Scenes;

// A finger the test moves between frames, reported as a platform reports one.
struct Finger {
  bool press = false;
  bool release = false;
  bool back = false;

  void Report(engine::PointerState& pointer, engine::Engine& engine) {
    pointer.BeginFrame();
    if (press) {
      pointer.down = pointer.held = true;
      pointer.touchCount = 1;
    }
    if (release) {
      pointer.up = true;
      pointer.held = false;
      pointer.touchCount = 0;
    }
    if (back) engine.PressBack();
    press = release = back = false;
  }
};

class SceneFadeOut : public EngineFixture {
 protected:
  static constexpr double kFadeSeconds = 0.2;
  const int kFadeFrames = static_cast<int>(std::lround(kFadeSeconds / kFrameTime));

  void StartFading() {
    sceneFadeOutSeconds = kFadeSeconds;
    Start();
    Game().SetInputSource(
        [this](engine::PointerState& pointer) { finger.Report(pointer, Game()); });
    Step();
  }

  Finger finger;
};

TEST_F(SceneFadeOut, TheViewGoesDarkBeforeTheLoadAndLightAfterIt) {
  StartFading();
  Step(static_cast<int>(engine::kSceneFadeInSeconds / kFrameTime) + 1);
  ASSERT_EQ(Game().SceneCover(), 0.0f);
  Scenes::Load(kSecondScene);
  float before = 0.0f;
  for (int frame = 1; frame < kFadeFrames; ++frame) {
    Step();
    ASSERT_EQ(Scenes::ActiveName(), "First") << frame;
    EXPECT_GT(Game().SceneCover(), before) << frame;
    before = Game().SceneCover();
  }
  Step();
  EXPECT_EQ(Scenes::ActiveName(), "Second") << "loaded once the view is black";
  EXPECT_EQ(Game().SceneCover(), 1.0f);
  Step();
  EXPECT_LT(Game().SceneCover(), 1.0f) << "and fading in at once";
}

// The first-time player is sent on to a battle by the menu's own creation step: the menu must not
// show dimming for a fade-out of its own.
TEST_F(SceneFadeOut, ALoadAskedForWhileTheViewIsStillBlackGoesAtOnce) {
  buildFirst = [](engine::Scene&) { Scenes::Load(kSecondScene); };
  StartFading();
  EXPECT_EQ(Scenes::ActiveName(), "Second");
}

TEST_F(SceneFadeOut, APressBegunWhileFadingOutIsIgnoredToItsReleaseEvenInTheNextScene) {
  StartFading();
  Scenes::Load(kSecondScene);
  finger.press = true;
  finger.back = true;
  Step();
  EXPECT_FALSE(engine::Input::PointerDown());
  EXPECT_FALSE(engine::Input::PointerHeld());
  EXPECT_FALSE(engine::Input::BackPressed()) << "the back key waits for the next scene too";
  Step(kFadeFrames);
  ASSERT_EQ(Scenes::ActiveName(), "Second");
  EXPECT_FALSE(engine::Input::PointerHeld()) << "the finger held on into the next scene";
  finger.release = true;
  Step();
  EXPECT_FALSE(engine::Input::PointerUp()) << "its release clicks nothing";
  finger.press = true;
  Step();
  EXPECT_TRUE(engine::Input::PointerDown()) << "the next press is the player's";
  EXPECT_TRUE(engine::Input::PointerHeld());
}

}  // namespace
}  // namespace engine_test
