// The battle scene's feedback as a player meets it: an undefended wave sets off the warning, with
// no heap allocation, before it gets through; the HUD's coins end on the battle's Money.
#include "battle/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "hud/DangerWarning.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

namespace {

class BattleFeedbackTest : public GameFixture {};

TEST_F(BattleFeedbackTest, AnEnemyNearTheEndIsWarnedOfBeforeTheBattleIsLost) {
  StoredProgress().SetInt("Levels", 2);
  StartScene("Battle");
  PassTheCardPause();
  const DangerWarning* danger = Game().GetWorld().FindComponent<DangerWarning>();
  ASSERT_NE(danger, nullptr);
  ASSERT_FALSE(danger->warning->ActiveInScene());
  long allocationsAtShow = -1;
  for (int frame = 0; frame < 6000 && !danger->warning->ActiveInScene(); ++frame) {
    AllocationCounter counter;
    Step();
    allocationsAtShow = counter.Count();
  }
  ASSERT_TRUE(danger->warning->ActiveInScene()) << "no enemy came near the player's end";
  EXPECT_EQ(allocationsAtShow, 0) << "the warning, its pulse and its alarm start from the heap";
  ASSERT_EQ(engine::Time::Scale(), 1.0f) << "the battle was lost before the warning";
  int warnedFrames = 0;
  for (int frame = 0; frame < 6000 && engine::Time::Scale() != 0.0f; ++frame) {
    Step();
    if (danger->warning->ActiveInScene()) ++warnedFrames;
  }
  ASSERT_EQ(engine::Time::Scale(), 0.0f) << "no enemy reached the player's end";
  // An enemy walks about 1.6 units a second: a second or more of warning before it gets through.
  EXPECT_GT(warnedFrames, 60);
}

TEST_F(BattleFeedbackTest, TheHudCoinsEndOnTheBattlesMoney) {
  StoredProgress().SetInt("Levels", 2);
  StartScene("Battle");
  PassTheCardPause();
  GameManager::instance->SetMoney(12);
  Step(60);
  const engine::TextLabel& coins = *GameManager::instance->moneyDisplay.front();
  EXPECT_EQ(coins.text, "12");
}

}  // namespace
