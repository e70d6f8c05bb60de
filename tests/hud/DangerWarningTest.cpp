// The warning that the battle may soon be lost: a glow from the first leaker on, deeper the nearer
// the nearest leaker is to the player's end, and a banner while one is near that end; a covered
// enemy near the end is no danger, and neither is shown once no enemy leaks.
#include "battle/BattleFixture.h"

#include "engine/ui/UIRect.h"
#include "hud/DangerWarning.h"

namespace battle_test {
namespace {

constexpr float kEnd = -12.0f;
constexpr float kDistance = 5.0f;
constexpr float kPlayerHalfEnd = 15.0f;  // the fixture's enemies stand at 20
constexpr float kShallowest = 0.3f;

class DangerWarningTest : public BattleFixture {
 protected:
  void SetUp() override {
    buildMore = [this](engine::Scene& scene) {
      auto& leakers = scene.CreateObject("LeakerWatch").AddComponent<LeakerWatch>();
      leakers.soldiers = PlayerPool();
      leakers.playerHalfEnd = kPlayerHalfEnd;
      auto& danger = scene.CreateObject("DangerWarning").AddComponent<DangerWarning>();
      danger.leakers = leakers;
      danger.glow = danger.Owner().AddChild("Glow");
      danger.warning = danger.Owner().AddChild("Warning");
      danger.endZ = kEnd;
      danger.distance = kDistance;
      danger.glowFrom = kPlayerHalfEnd;
      danger.shallowestGlow = kShallowest;
      top_ = danger.glow->AddChild("Top").AddComponent<engine::UIRect>();
      top_->size = {1080.0f, 140.0f};
      side_ = danger.glow->AddChild("Left").AddComponent<engine::UIRect>();
      side_->size = {60.0f, 1920.0f};
      danger_ = danger;
    };
    StartBattle(10);
  }

  bool Glowing() { return danger_->glow->ActiveSelf(); }
  bool Warned() { return danger_->warning->ActiveSelf(); }
  static void MoveTo(engine::SceneObject& enemy, float z) { enemy.SetPosition({0.0f, 0.0f, z}); }

  engine::Ref<DangerWarning> danger_;
  engine::Ref<engine::UIRect> top_;
  engine::Ref<engine::UIRect> side_;
};

TEST_F(DangerWarningTest, TheGlowDeepensAsTheNearestLeakerNearsTheEndAndTheBannerShowsNearIt) {
  std::vector<engine::SceneObject*> enemies = SpawnEnemies(2);
  Tick();
  EXPECT_FALSE(Glowing()) << "enemies on their own half, with no line drawn yet";
  EXPECT_FALSE(Warned());

  MoveTo(*enemies[0], 10.0f);
  Tick();
  ASSERT_TRUE(Glowing()) << "a leaker on the player's half";
  EXPECT_FALSE(Warned()) << "it is still far from the end";
  const float halfway = danger_->GlowDepth(10.0f);
  EXPECT_GT(halfway, kShallowest);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_FLOAT_EQ(top_->Owner().localScale.y, halfway);
  EXPECT_FLOAT_EQ(top_->Owner().localScale.x, 1.0f) << "the top edge keeps its length";
  EXPECT_FLOAT_EQ(side_->Owner().localScale.x, halfway);

  MoveTo(*enemies[1], kEnd + kDistance - 0.5f);
  Tick();
  EXPECT_TRUE(Warned());
  EXPECT_GT(top_->Owner().localScale.y, halfway) << "the nearest leaker is nearer";

  enemies[1]->SetActive(false);
  Tick();
  EXPECT_FALSE(Warned()) << "the near enemy has died";
  EXPECT_TRUE(Glowing()) << "one leaker is left";

  enemies[0]->SetActive(false);
  Tick();
  EXPECT_FALSE(Glowing());
}

TEST_F(DangerWarningTest, AnEnemyNearTheEndWithASoldierInFrontOfItIsNoDanger) {
  engine::SceneObject& enemy = *SpawnEnemies(1)[0];
  MoveTo(enemy, kEnd + 3.0f);
  PlayerPool().SpawnSoldier({0.0f, 0.0f, kEnd + 1.0f});
  Tick();
  EXPECT_FALSE(Glowing());
  EXPECT_FALSE(Warned());
}

TEST_F(DangerWarningTest, ABossNearTheEndWarnsToo) {
  engine::SceneObject& boss = EnemyPool().SpawnBoss(false, 1.5f);
  Tick();
  EXPECT_FALSE(Warned());
  MoveTo(boss, kEnd + 2.0f);
  Tick();
  EXPECT_TRUE(Warned());
  boss.SetActive(false);
  Tick();
  EXPECT_FALSE(Warned());
}

}  // namespace
}  // namespace battle_test
