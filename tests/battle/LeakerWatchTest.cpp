// An enemy that no live soldier of the player stands in front of, within reach of its lane, is
// marked from the frame it becomes one and unmarked once a soldier stands in front of it again or
// it dies; while no soldier lives, only the enemies on the player's half are marked.
#include "BattleFixture.h"

#include "battle/LeakerWatch.h"

namespace battle_test {
namespace {

constexpr float kPlayerHalfEnd = 15.0f;
constexpr float kBossSize = 1.5f;

class LeakerWatchTest : public BattleFixture {
 protected:
  void SetUp() override {
    buildMore = [this](engine::Scene& scene) {
      engine::SceneObject& marker = EnemyTemplate().AddChild("LeakerMarker");
      marker.SetActive(false);
      EnemyTemplate().GetComponent<Enemy>()->leakerMarker = marker;
      auto& leakers = scene.CreateObject("LeakerWatch").AddComponent<LeakerWatch>();
      leakers.soldiers = PlayerPool();
      leakers.playerHalfEnd = kPlayerHalfEnd;
      leakers_ = leakers;
    };
    StartBattle(10);
  }

  static bool Marked(engine::SceneObject& enemy) {
    return EnemyOf(enemy).leakerMarker->ActiveInScene();
  }
  engine::SceneObject& Soldier(glm::vec3 at) { return PlayerPool().SpawnSoldier(at); }
  engine::SceneObject& EnemyAt(glm::vec3 at) { return EnemyPool().SpawnSoldier(at); }

  engine::Ref<LeakerWatch> leakers_;
};

// The fixture's soldiers and enemies have bodies of radius 0.35: they touch 0.7 apart.
TEST_F(LeakerWatchTest, AnEnemyIsMarkedUnlessASoldierBelowItIsWithinReachOfItsLane) {
  struct Case {
    const char* what;
    glm::vec3 soldier;
    glm::vec3 enemy;
    bool boss;
    bool marked;
  };
  const Case cases[] = {
      {"a soldier straight in front", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 20.0f}, false, false},
      {"a soldier half a reach aside", {0.35f, 0.0f, 2.0f}, {0.0f, 0.0f, 20.0f}, false, false},
      {"a soldier out of reach aside", {-1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 20.0f}, false, true},
      {"past the only soldier", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.5f}, false, true},
      {"a soldier aside within a boss's reach",
       {0.8f, 0.0f, 2.0f},
       {0.0f, 0.0f, 20.0f},
       true,
       false},
      {"the same soldier beside an enemy", {0.8f, 0.0f, 2.0f}, {0.0f, 0.0f, 20.0f}, false, true},
      {"past a boss's only soldier", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& soldier = Soldier(c.soldier);
    engine::SceneObject* enemy = &EnemyAt(c.enemy);
    if (c.boss) {
      enemy->SetActive(false);
      enemy = &EnemyPool().SpawnBoss(false, kBossSize);
      enemy->SetPosition(c.enemy);
    }
    Tick();
    EXPECT_EQ(Marked(*enemy), c.marked);
    soldier.SetActive(false);
    enemy->SetActive(false);
  }
}

TEST_F(LeakerWatchTest, AnEnemyIsMarkedInTheFrameItsLastSoldierInFrontDiesAndNotOnceItDies) {
  engine::SceneObject& soldier = Soldier({0.0f, 0.0f, 2.0f});
  engine::SceneObject& enemy = EnemyAt({0.0f, 0.0f, 10.0f});
  Tick();
  ASSERT_FALSE(Marked(enemy));
  EXPECT_FALSE(leakers_->AnyLeaker());

  PlayerOf(soldier).Die();
  Tick();
  EXPECT_TRUE(Marked(enemy)) << "no soldier is left in front of it";
  EXPECT_FLOAT_EQ(leakers_->NearestLeaker(), 10.0f) << "with no soldier it is on the player's half";

  EnemyOf(enemy).Die(Enemy::kCoinsForAnEnemy);
  EXPECT_FALSE(EnemyOf(enemy).leakerMarker->ActiveSelf()) << "a pooled enemy comes back unmarked";
  Tick();
  EXPECT_FALSE(leakers_->AnyLeaker());
}

TEST_F(LeakerWatchTest, WithNoSoldierOnlyTheEnemiesOnThePlayersHalfAreMarked) {
  engine::SceneObject& far = EnemyAt({-2.0f, 0.0f, kPlayerHalfEnd + 5.0f});
  engine::SceneObject& near = EnemyAt({2.0f, 0.0f, kPlayerHalfEnd - 5.0f});
  Tick();
  EXPECT_FALSE(Marked(far));
  EXPECT_TRUE(Marked(near));
  EXPECT_FLOAT_EQ(leakers_->NearestLeaker(), kPlayerHalfEnd - 5.0f);

  Soldier({5.0f, 0.0f, 0.0f});  // in no one's lane
  Tick();
  EXPECT_TRUE(Marked(far)) << "a line is on the track, and this enemy is clear of it";
  EXPECT_TRUE(Marked(near));
}

}  // namespace
}  // namespace battle_test
