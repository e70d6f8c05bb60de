// Slow motion is a look effect kept apart from the game time scale: it slows scaled time for a
// stretch of real time, never changes the scale that game rules set and read, and headless runs
// never slow.
#include "EngineFixture.h"
#include "engine/SceneLoading.h"
#include "engine/Time.h"

namespace {

using engine_test::EngineFixture;

constexpr float kShare = 0.25f;
constexpr float kSlowSec = 0.5f;  // real seconds

class SlowMotionTest : public EngineFixture {};

TEST_F(SlowMotionTest, ScaledTimeSlowsForAWhileAndTheScaleIsLeftAlone) {
  lookEffects = true;
  Start();
  engine::Time::PlaySlowMotion(kShare, kSlowSec);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), static_cast<float>(kFrameTime) * kShare);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);

  // A loss stopping the game during the slow motion stays stopped after it.
  engine::Time::SetScale(0.0f);
  Step(static_cast<int>(kSlowSec / kFrameTime) + 1);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);

  engine::Time::SetScale(1.0f);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), static_cast<float>(kFrameTime));
}

TEST_F(SlowMotionTest, TheNextSceneStartsAtItsOwnPace) {
  lookEffects = true;
  Start();
  engine::Time::PlaySlowMotion(kShare, kSlowSec);
  engine::Scenes::Load(kSecondScene);  // as "Next" pressed at once on the win screen
  Step();
  Step();
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), static_cast<float>(kFrameTime));
}

TEST_F(SlowMotionTest, ARunWithoutLookEffectsKeepsItsPace) {
  Start();
  engine::Time::PlaySlowMotion(kShare, kSlowSec);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), static_cast<float>(kFrameTime));
}

}  // namespace
