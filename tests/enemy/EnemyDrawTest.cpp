#include "enemy/EnemyDraw.h"

#include "battle/BattleFixture.h"
#include "engine/Engine.h"
#include "engine/RoutePath.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>

#include <set>

namespace {

using battle_test::BattleFixture;

TEST(EnemyPlacement, EnemiesStandAtWholeUnitsAlongTheRoute) {
  struct Case {
    float length;
    int enemies;
    std::vector<float> distances;
  };
  const Case cases[] = {
      {15.0f, 6, {0, 2, 5, 8, 10, 12}},  // 2.5 and 12.5 go down, 7.5 up: halves to even
      {20.0f, 6, {0, 3, 7, 10, 13, 17}},
      {30.5f, 8, {0, 4, 8, 11, 15, 19, 23, 27}},
      {7.3f, 10, {0, 1, 2, 3, 4, 5, 6, 7}},  // shorter than the count: one per unit
      {8.0f, 8, {0, 1, 2, 3, 4, 5, 6, 7}},   // a whole length: not its end point
      {9.999f, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {10.0f, 3, {0, 3, 7}},
      {12.0f, 0, {}},
  };
  std::vector<float> distances;
  for (const Case& c : cases) {
    EnemyDraw::EnemyDistances(c.length, c.enemies, distances);
    EXPECT_EQ(distances, c.distances) << "length " << c.length << ", " << c.enemies << " enemies";
  }
}

// A battle of level 3 (base count 5: eight enemies a wave) whose director draws on straight
// routes across the enemy half, five units above the ground.
class EnemyDrawTest : public BattleFixture {
 protected:
  static constexpr float kRouteHeight = 2.0f;

  void StartWithRoutes(std::vector<float> lengths, float drawWaitSec = 0.05f) {
    buildMore = [this, lengths, drawWaitSec](engine::Scene& scene) {
      for (float length : lengths) {
        auto& route = scene.CreateObject("Route").AddComponent<engine::RoutePath>();
        const glm::vec3 start{-length * 0.5f, kRouteHeight, 30.0f};
        const glm::vec3 step{length / 3.0f, 0.0f, 0.0f};
        route.controlPoints = {start, start + step, start + 2.0f * step, start + 3.0f * step};
        routes_.push_back(&route);
      }
      engine::SceneObject& director = scene.CreateObject("Director");
      director.AddComponent<engine::PolylineRenderer>();
      auto& enemies = director.AddComponent<EnemyDraw>();
      enemies.drawWaitSec = drawWaitSec;
      enemies.drawFrequency = 100.0f;  // one wave per test
      director_ = &enemies;
      engine::Prefs().SetInt("Levels", 3);
      for (engine::RoutePath* route : routes_) Battle().paths.push_back(route);
    };
    StartBattle();
  }

  EnemyDraw* director_ = nullptr;
  std::vector<engine::RoutePath*> routes_;
};

TEST_F(EnemyDrawTest, TracesOnePointPerUnitThenHandsTheWaveOver) {
  StartWithRoutes({20.0f});
  // The director's first frame started the trace: one point per wait of 0.05 s, a frame each.
  ASSERT_EQ(director_->_line->PointCount(), 1);
  Tick(18);
  EXPECT_EQ(director_->_line->PointCount(), 19);
  EXPECT_TRUE(Live(EnemyPool()).empty()) << "enemies wait for the whole trace";
  Tick(1);
  EXPECT_EQ(director_->_line->PointCount(), 20);
  EXPECT_TRUE(Live(EnemyPool()).empty());
  for (int i = 0; i < 20; ++i) {
    EXPECT_NEAR(director_->_line->points[static_cast<std::size_t>(i)].x, -10.0f + i, 1e-3f);
  }

  Tick(1);  // the wait after the last point: the positions go over, the first enemy appears
  const auto live = Live(EnemyPool());
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NEAR(live[0]->Position().x, -10.0f, 1e-3f);
  EXPECT_NEAR(live[0]->Position().y, kRouteHeight - 0.5f, 1e-4f) << "half a unit below the route";
  Tick(40);
  const auto wave = Live(EnemyPool());
  ASSERT_EQ(wave.size(), 8u) << "level 3 plus a base of 5";
  std::vector<float> xs;
  for (engine::SceneObject* enemy : wave) xs.push_back(enemy->Position().x);
  std::sort(xs.begin(), xs.end());
  // Step 20 / 8 = 2.5: distances 0, 2, 5, 8, 10, 12, 15, 18 (halves to even).
  const float expected[] = {0, 2, 5, 8, 10, 12, 15, 18};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], -10.0f + expected[i], 1e-3f);
}

TEST_F(EnemyDrawTest, UsesEveryRouteOnceThenTheLongestWaitingFirst) {
  StartWithRoutes({10.0f, 11.0f, 12.0f, 13.0f}, 0.0f);
  director_->randUsed.clear();
  for (int wave = 0; wave < 4; ++wave) director_->SetPath();
  const std::set<int> first(director_->randUsed.begin(), director_->randUsed.end());
  EXPECT_EQ(first, (std::set<int>{0, 1, 2, 3}));
  const std::vector<int> order = director_->randUsed;
  for (int wave = 0; wave < 4; ++wave) director_->SetPath();
  EXPECT_EQ(std::vector<int>(director_->randUsed.begin() + 4, director_->randUsed.end()), order)
      << "reused in the order they were first used";
  EXPECT_EQ(director_->_creator, routes_[static_cast<std::size_t>(order.back())]);
}

TEST_F(EnemyDrawTest, ALevelWithoutRoutesSendsEmptyWavesAndSaysSo) {
  LogCapture log;
  StartWithRoutes({});
  Tick(5);
  const std::string said = log.Text();
  EXPECT_NE(said.find("level 3"), std::string::npos) << said;
  EXPECT_FALSE(director_->_creator);
  EXPECT_TRUE(Live(EnemyPool()).empty());
}

}  // namespace
