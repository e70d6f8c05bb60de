// The game's own battle scene left to itself: nobody draws, the first wave walks through to the
// player's end, and the loss screen leads back into the same level.
#include "battle/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

namespace {

class BattleEndTest : public GameFixture {
 protected:
  engine::SceneObject* Shown(const char* name) {
    engine::SceneObject* object = Game().GetWorld().Find(name);
    return object && object->ActiveInScene() ? object : nullptr;
  }
};

TEST_F(BattleEndTest, AnUndefendedBattleIsLostAndRetryPlaysTheSameLevel) {
  StoredProgress().SetInt("Levels", 2);
  StoredProgress().SetInt("Coins", 50);
  StartScene("Battle");
  PassTheCardPause();
  GameManager::instance->SetMoney(7);  // as if the player had killed a few
  for (int frame = 0; frame < 6000 && engine::Time::Scale() != 0.0f; ++frame) Step();

  ASSERT_EQ(engine::Time::Scale(), 0.0f) << "no enemy reached the player's end";
  ASSERT_NE(Shown("LoseScreen"), nullptr);
  EXPECT_EQ(Shown("WinScreen"), nullptr);
  EXPECT_EQ(Shown("DrawingControls"), nullptr);
  const int earned = GameManager::instance->Money();  // enemies may die on the track's crates too
  const int credited = Game().Prefs().GetInt("Coins", 0) - 50;
  EXPECT_GT(credited, 0);
  EXPECT_EQ(credited % earned, 0) << "the battle's coins, once for every enemy in at the end";
  EXPECT_EQ(Game().Prefs().GetInt("Levels", 0), 2);

  Shown("RetryButton")->GetComponent<engine::Button>()->Click();
  Step();
  EXPECT_EQ(SceneName(), "Battle");
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(GameManager::instance->isOver);
}

}  // namespace
