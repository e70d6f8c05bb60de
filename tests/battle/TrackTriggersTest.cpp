/*
 * Adds two trigger volumes to a battle scene and checks what each does to the soldiers that reach
 * it. StartWithVolumes has to run first in a test, because it fills the references that Enter and
 * the tests use. One test lets an enemy walk into the end volume frame by frame, while the others
 * hand a soldier's collider straight to the contact handler, so nothing has to move.
 */
#include "battle/BattleFixture.h"
#include "battle/EndGameCollider.h"
#include "battle/backToClonable.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

using battle_test::BattleFixture;

// The player's end of the track at z = -2, across the whole ground, with a loss screen and the
// drawing controls it hides; and a volume that makes soldiers clonable again.
class TrackTriggersTest : public BattleFixture {
 protected:
  void StartWithVolumes() {
    // Set before StartBattle, so that the volumes are part of the scene by the time the battle
    // runs.
    buildMore = [this](engine::Scene& scene) {
      engine::SceneObject& end = scene.CreateObject("EndOfTrack");
      end.localPosition = {0.0f, 0.5f, -2.0f};
      auto& box = end.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.size = {30.0f, 2.0f, 1.0f};
      end_ = end.AddComponent<EndGameCollider>();
      end_->EndScreen = scene.CreateObject("LoseScreen");
      end_->EndScreen->SetActive(false);
      end_->UISlider = SliderBar().Owner();
      clonable_ = scene.CreateObject("Clonable").AddComponent<backToClonable>();
    };
    StartBattle();
  }

  void Enter(engine::SceneObject& soldier) {
    end_->OnTriggerContact(*soldier.GetComponent<engine::Collider>());
  }

  engine::Ref<EndGameCollider> end_;
  engine::Ref<backToClonable> clonable_;
};

TEST_F(TrackTriggersTest, AnEnemyThatWalksToThePlayersEndLosesTheBattle) {
  StartWithVolumes();
  engine::Prefs().SetInt("Levels", 6);
  engine::Prefs().SetInt("Coins", 100);
  Battle().SetMoney(12);
  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  enemy.SetPosition({0.0f, 0.0f, 1.0f});
  EnemyOf(enemy).canMove = true;
  // Ends as soon as the loss stops time; the cap of 200 frames keeps the test finite if the enemy
  // never arrives.
  for (int frame = 0; frame < 200 && engine::Time::Scale() != 0.0f; ++frame) Tick();

  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  EXPECT_TRUE(Battle().isOver);
  // The 12 earned in the battle join the 100 stored, while the stored level stays at 6 because a
  // loss does not raise it.
  EXPECT_EQ(engine::Prefs().GetInt("Coins", 0), 112);
  EXPECT_EQ(engine::Prefs().GetInt("Levels", 0), 6);
  EXPECT_TRUE(end_->EndScreen->ActiveSelf());
  EXPECT_FALSE(SliderBar().Owner().ActiveSelf());
  const glm::vec3 stoppedAt = enemy.Position();
  Tick(20);
  EXPECT_EQ(enemy.Position(), stoppedAt) << "the battle stands still";
}

TEST_F(TrackTriggersTest, EveryEnemyInCreditsTheBattleAgainAndSoldiersChangeNothing) {
  StartWithVolumes();
  engine::Prefs().SetInt("Levels", 6);
  Battle().SetMoney(5);
  Battle().SetGem(3);
  Battle().Reward(false);  // a won battle: the level is raised once
  ASSERT_EQ(engine::Prefs().GetInt("Levels", 0), 7);

  Enter(*SpawnPlayers(1).front());
  EXPECT_FALSE(Battle().isOver);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);

  const auto enemies = SpawnEnemies(2);
  Enter(*enemies[0]);
  enemies[1]->tag = tags::kBoss;  // bosses lose the battle too
  Enter(*enemies[1]);
  // Three credits of 5 coins and 3 gems: one from the won battle and one from each enemy. The
  // player's soldier adds none.
  EXPECT_EQ(engine::Prefs().GetInt("Coins", 0), 15);
  EXPECT_EQ(engine::Prefs().GetInt("Gems", 0), 9);
  EXPECT_EQ(engine::Prefs().GetInt("Levels", 0), 7);
}

TEST_F(TrackTriggersTest, OnlyPlayerSoldiersBecomeClonableAgain) {
  StartWithVolumes();
  engine::SceneObject& soldier = *SpawnPlayers(1).front();
  PlayerOf(soldier).isClonable = false;
  clonable_->OnTriggerContact(*soldier.GetComponent<engine::Collider>());
  EXPECT_TRUE(PlayerOf(soldier).isClonable);

  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  clonable_->OnTriggerContact(*enemy.GetComponent<engine::Collider>());
  // An enemy has no Player to mark, and the contact must cope with that without adding one.
  EXPECT_EQ(enemy.GetComponent<Player>(), nullptr);
}

}  // namespace
