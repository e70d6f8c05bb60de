#include "meta/ChangeScene.h"

#include "battle/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/GameFixture.h"

namespace {

// Leaving a won battle of level 4 (30 coins and 3 gems, already credited by the win) with the
// game time stopped, through each of the scene-changing actions.
class ChangeSceneTest : public GameFixture {
 protected:
  void WinABattle() {
    StoredProgress().SetInt("Levels", 4);
    StartScene("Battle");
    Step();
    GameManager::instance->SetMoney(30);
    GameManager::instance->SetGem(3);
    GameManager::instance->Reward(false);
    engine::Time::SetScale(0.0f);
  }

  ChangeScene& Navigation() { return *Game().GetWorld().FindComponent<ChangeScene>(); }
};

TEST_F(ChangeSceneTest, EverySceneChangeRunsTheNextSceneAtFullSpeed) {
  struct Case {
    const char* name;
    std::function<void(ChangeScene&)> leave;
    const char* scene;
    int coins, gems;
  };
  const Case cases[] = {
      {"moveToScene", [](ChangeScene& c) { c.moveToScene("Menu"); }, "Menu", 30, 3},
      {"moveToSceneLedger", [](ChangeScene& c) { c.moveToSceneLedger(3); }, "Battle", 30, 3},
      {"moveToSceneAd", [](ChangeScene& c) { c.moveToSceneAd(0); }, "Menu", 60, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    WinABattle();
    c.leave(Navigation());
    Step();
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Game().Prefs().GetInt("Coins", 0), c.coins);
    EXPECT_EQ(Game().Prefs().GetInt("Gems", 0), c.gems);
    EXPECT_EQ(Game().Prefs().GetInt("Levels", 0), 5) << "the win raised it once";
  }
}

}  // namespace
