// The warning that the battle is about to be lost shows while an enemy or a boss is near the
// player's end of the track, and goes once none is.
#include "BattleFixture.h"

#include "battle/DangerWarning.h"

namespace battle_test {
namespace {

constexpr float kEnd = -12.0f;
constexpr float kDistance = 5.0f;

class DangerWarningTest : public BattleFixture {
 protected:
  void SetUp() override {
    buildMore = [this](engine::Scene& scene) {
      auto& danger = scene.CreateObject("DangerWarning").AddComponent<DangerWarning>();
      danger.enemies = EnemyPool();
      danger.warning = danger.Owner().AddChild("Warning");
      danger.endZ = kEnd;
      danger.distance = kDistance;
      danger_ = danger;
    };
    StartBattle(10);
  }

  bool Shown() { return danger_->warning->ActiveSelf(); }
  static void MoveTo(engine::SceneObject& enemy, float z) { enemy.SetPosition({0.0f, 0.0f, z}); }

  engine::Ref<DangerWarning> danger_;
};

TEST_F(DangerWarningTest, ShowsWhileAnEnemyIsNearTheEndAndGoesWhenNoneIs) {
  std::vector<engine::SceneObject*> enemies = SpawnEnemies(2);
  Tick();
  EXPECT_FALSE(Shown()) << "enemies far up the track";

  MoveTo(*enemies[1], kEnd + kDistance - 0.5f);
  Tick();
  EXPECT_TRUE(Shown());

  MoveTo(*enemies[0], kEnd + 1.0f);
  enemies[1]->SetActive(false);
  Tick();
  EXPECT_TRUE(Shown()) << "one enemy is still near";

  enemies[0]->SetActive(false);
  Tick();
  EXPECT_FALSE(Shown()) << "the near enemies have died";
}

TEST_F(DangerWarningTest, ABossNearTheEndWarnsToo) {
  engine::SceneObject& boss = EnemyPool().SpawnBoss(false, 1.5f);
  Tick();
  EXPECT_FALSE(Shown());
  MoveTo(boss, kEnd + 2.0f);
  Tick();
  EXPECT_TRUE(Shown());
  boss.SetActive(false);
  Tick();
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace battle_test
