/*
 * Checks the frame rate label by stepping frames of known length and comparing its text, then
 * checks when a target rate is requested.
 */
#include "meta/FPSdisplay.h"

#include "engine/EngineFixture.h"

namespace {

class FPSdisplayTest : public engine_test::EngineFixture {
 protected:
  void StartWithTarget(int targetFPS) {
    buildFirst = [targetFPS](engine::Scene& scene) {
      engine::SceneObject& label = scene.CreateObject("FrameRate");
      auto& display = label.AddComponent<FPSdisplay>();
      display.fpsText = label.AddComponent<engine::TextLabel>();
      display.targetFPS = targetFPS;
    };
    Start();
  }
  const std::string& Shown() {
    return engine::Find("FrameRate")->GetComponent<engine::TextLabel>()->text;
  }
};

// The values fit a smoothed frame time that starts at 0 and closes a tenth of the gap each frame:
// 60 / 0.1 = 600, then 60 / 0.19 = 316.
TEST_F(FPSdisplayTest, StartsAtTenTimesTheRateAndSettlesOnIt) {
  StartWithTarget(0);
  Step(1, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "600 fps");
  Step(1, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "316 fps");  // 1 / (dt x 0.19)
  Step(120, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "60 fps");
}

// Paused frames count as zero time, so the settled average shrinks by a tenth each: 60 / 0.9 = 67,
// then 60 / 0.81 = 74.
TEST_F(FPSdisplayTest, APausedGameShowsARisingRate) {
  StartWithTarget(0);
  Step(120, 1.0 / 60.0);
  engine::Time::SetScale(0.0f);
  Step(1, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "67 fps");
  Step(1, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "74 fps");
}

TEST_F(FPSdisplayTest, PausedFromTheStartTheRateIsUnbounded) {
  StartWithTarget(0);
  engine::Time::SetScale(0.0f);
  Step(2, 1.0 / 60.0);
  EXPECT_EQ(Shown(), "\u221e fps");
}

TEST_F(FPSdisplayTest, AsksForItsTargetRateOnlyWhenItHasOne) {
  StartWithTarget(0);
  engine::Time::SetTargetFrameRate(45);
  Step();
  // Still 45: a target of 0 must leave the rate alone.
  EXPECT_EQ(engine::Time::TargetFrameRate(), 45);

  StartWithTarget(30);
  Step();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

}  // namespace
