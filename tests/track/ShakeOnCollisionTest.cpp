// Obstacles from the game's own template: soldiers that run into one die and wear its life down on
// its label, it shakes harder as the hits add up, and it breaks into its cloud. Enemies pass.
#include "track/ShakeOnCollision.h"

#include "battle/BattleFixture.h"
#include "content/Hazards.h"
#include "engine/Time.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;

constexpr glm::vec3 kWallPlace{0.0f, 0.0f, 12.0f};

class ObstacleTest : public BattleFixture {
 protected:
  void StartWithObstacle(int life) {
    buildMore = [this, life](engine::Scene& scene) {
      engine::SceneObject& track = scene.CreateObject("Track");
      obstacle_ = &content::Obstacle(track, content::ObstacleTemplate(scene), kWallPlace, life);
    };
    StartBattle();  // the obstacle's first frame shows its life
  }

  engine::SceneObject& Wall() { return *obstacle_->Child(0); }
  ShakeOnCollision& Shaker() { return *Wall().GetComponent<ShakeOnCollision>(); }
  std::string Label() { return Shaker().txts.front()->text; }
  bool Broken() { return !Wall().ActiveSelf(); }
  bool CloudShowing() { return Shaker().clouds->ActiveInScene(); }

  void Hit(engine::SceneObject& soldier) {
    Shaker().OnTriggerContact(*soldier.GetComponent<engine::Collider>());
  }

  float Offset() { return glm::length(Wall().localPosition - Shaker().originalPosition); }

  engine::SceneObject* obstacle_ = nullptr;
};

TEST_F(ObstacleTest, ThreeSoldiersRunningIntoALifeOfThreeCountItDownAndBreakIt) {
  StartWithObstacle(3);
  ASSERT_EQ(Label(), "3");
  std::vector<engine::SceneObject*> soldiers = SpawnPlayers(3);
  for (std::size_t i = 0; i < soldiers.size(); ++i) {
    // In single file, a unit and a half apart, so that they arrive one by one.
    soldiers[i]->SetPosition(kWallPlace - glm::vec3(0.0f, 0.0f, 2.0f + 1.5f * i));
    PlayerOf(*soldiers[i]).canMove = true;
    PlayerOf(*soldiers[i]).speed = 3.0f;
  }

  std::vector<std::string> labels = {Label()};
  for (int frame = 0; frame < 60 && !Broken(); ++frame) {
    Tick();
    if (Label() != labels.back()) labels.push_back(Label());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_TRUE(Broken());
  EXPECT_TRUE(CloudShowing());
  for (engine::SceneObject* soldier : soldiers) EXPECT_FALSE(soldier->ActiveSelf());
  EXPECT_EQ(Showing(PlayerEffects()).size(), 3u) << "each soldier dies with its effect";
}

TEST_F(ObstacleTest, HitsTakeTheAttackOffTheLifeAndShakeHarderUntilItBreaks) {
  struct Case {
    const char* name;
    int life;
    std::vector<int> atks;            // of the soldiers, in the order they hit
    std::vector<std::string> labels;  // after each hit
    bool breaks;                      // with the last hit
    float magnitude;                  // at the end
  };
  const Case cases[] = {
      {"life 5, attacks of 2", 5, {2, 2, 2}, {"3", "1", "1"}, true, 0.01f + 2 * 5 / 100000.0f},
      // Broken in one hit: the label keeps the life it had.
      {"attack over the life", 3, {5}, {"3"}, true, 0.01f},
      {"life 0", 0, {1}, {"0"}, true, 0.01f},
      // 0.01 + 1000 / 100000 per hit would pass 0.2 on the 20th.
      {"big obstacle", 1000, std::vector<int>(25, 1), {}, false, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithObstacle(c.life);
    EXPECT_FLOAT_EQ(Shaker().shakeMagnitude, 0.01f);
    EXPECT_FLOAT_EQ(Shaker().shakeMagnitudeIncrease, c.life / 100000.0f);
    for (std::size_t i = 0; i < c.atks.size(); ++i) {
      EXPECT_FALSE(Broken()) << "before hit " << i + 1;
      engine::SceneObject& soldier = *SpawnPlayers(1).front();
      PlayerOf(soldier).atk = c.atks[i];
      Hit(soldier);
      EXPECT_FALSE(soldier.ActiveSelf()) << "hit " << i + 1 << " spends the soldier";
      if (i < c.labels.size()) {
        EXPECT_EQ(Label(), c.labels[i]) << "after hit " << i + 1;
      }
    }
    EXPECT_EQ(Broken(), c.breaks);
    EXPECT_EQ(CloudShowing(), Broken());
    EXPECT_NEAR(Shaker().shakeMagnitude, c.magnitude, 1e-6f);
  }
}

TEST_F(ObstacleTest, AShakeLastsItsScaledTimeAndSettlesAtRest) {
  StartWithObstacle(10);
  const glm::vec3 rest = Wall().localPosition;
  EXPECT_EQ(Shaker().originalPosition, rest);
  Hit(*SpawnPlayers(1).front());
  const float magnitude = Shaker().shakeMagnitude;
  EXPECT_GT(Offset(), 0.0f) << "the first step shakes at once";

  // Game time stopped by a card screen: the shake stands still, however many frames pass.
  engine::Time::SetScale(0.0f);
  Tick(40);
  EXPECT_GT(Offset(), 0.0f);
  engine::Time::SetScale(1.0f);

  // 0.5 s is ten frames of 0.05 s. A second hit halfway through starts a shake of its own: the
  // first one ends under it and puts the wall at rest, and the second moves it again at once.
  Tick(5);
  Hit(*SpawnPlayers(1).front());
  for (int frame = 0; frame < 8; ++frame) {
    Tick();
    EXPECT_GT(Offset(), 0.0f) << "frame " << frame << " of the second shake";
    EXPECT_LE(Offset(), Shaker().shakeMagnitude + 1e-6f);
  }
  EXPECT_GT(Shaker().shakeMagnitude, magnitude);
  Tick(3);
  EXPECT_EQ(Wall().localPosition, rest);
}

TEST_F(ObstacleTest, EnemiesWalkThroughWithoutWearingItDown) {
  StartWithObstacle(3);
  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  enemy.SetPosition(kWallPlace + glm::vec3(0.0f, 0.0f, 2.0f));
  EnemyOf(enemy).canMove = true;
  EnemyOf(enemy).speed = 4.0f;
  Tick(20);

  EXPECT_LT(enemy.Position().z, kWallPlace.z - 1.0f) << "it walked through";
  EXPECT_TRUE(enemy.ActiveSelf());
  EXPECT_EQ(Shaker().life, 3);
  EXPECT_EQ(Label(), "3");
  EXPECT_EQ(Wall().localPosition, Shaker().originalPosition);
}

}  // namespace
