// A seeded level-2 battle played by the novice bot, whose lines leave enemies free: in every frame
// each enemy's marker shows exactly while no live soldier stands in front of it, so that an enemy
// past the lowest live soldier is marked from the frame it passes it.
#include "app/AutoplayFixture.h"
#include "battle/Enemy.h"
#include "battle/NinjaPoolManager.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using app_test::AutoplayTest;

constexpr double kBattleSeconds = 130.0;
// The share of a contact's reach within which a soldier in front always counts, and the outer
// share in which one may not (the marker's lanes only count soldiers wholly within reach).
constexpr float kSureReach = 0.75f;

struct Body {
  glm::vec3 place;
  float radius;
};

Body BodyOf(const engine::SceneObject& object) {
  const auto* collider = object.GetComponent<engine::CapsuleCollider>();
  return {object.Position(), collider != nullptr ? collider->WorldSegment().radius : 0.0f};
}

std::vector<Body> LiveBodies(const NinjaPoolManager& pool) {
  std::vector<Body> bodies;
  for (const auto& soldier : pool.objectPool) {
    if (soldier && soldier->ActiveInScene()) bodies.push_back(BodyOf(*soldier));
  }
  return bodies;
}

// Whether a soldier stands below the enemy within `share` of their contact reach across the track.
bool SoldierInFront(const Body& enemy, const std::vector<Body>& soldiers, float share) {
  return std::any_of(soldiers.begin(), soldiers.end(), [&](const Body& soldier) {
    return soldier.place.z < enemy.place.z &&
           std::abs(soldier.place.x - enemy.place.x) < share * (soldier.radius + enemy.radius);
  });
}

TEST_F(AutoplayTest, AnEnemyPastTheLowestLiveSoldierIsMarkedFromTheFrameItPassesIt) {
  StartWithBot(2, "Battle", BotSkill::novice);
  const engine::Ref<GameManager> battle = GameManager::instance;
  int framesPastTheLine = 0;
  int framesMarked = 0;
  // Soldiers and enemies placed by a routine come after the frame's ticks, in which enemies are
  // judged, so they count from the next frame; soldiers a new line takes off the field there still
  // counted in the ticks; a pooled enemy may die and be placed again, up the track, within one
  // frame.
  std::vector<Body> lastSoldiers;
  std::vector<std::pair<const engine::SceneObject*, float>> lastEnemies;
  const auto judge = [&] {
    if (!battle || battle->isOver) return true;
    const auto& players = *battle->NinjaPoolManager->GetComponent<NinjaPoolManager>();
    const auto& enemyPool = *battle->NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>();
    const std::vector<Body> soldiers = LiveBodies(players);
    float lowest = std::numeric_limits<float>::infinity();
    for (const Body& soldier : soldiers) lowest = std::min(lowest, soldier.place.z);
    std::vector<const engine::SceneObject*> enemies;
    for (const auto& enemy : enemyPool.objectPool) enemies.push_back(enemy.Get());
    enemies.push_back(enemyPool.Boss());
    std::erase_if(enemies, [](const engine::SceneObject* enemy) {
      return enemy == nullptr || !enemy->ActiveInScene();
    });
    std::vector<std::pair<const engine::SceneObject*, float>> walking;
    for (const engine::SceneObject* enemy : enemies) {
      const Body body = BodyOf(*enemy);
      walking.emplace_back(enemy, body.place.z);
      const bool judged = std::any_of(
          lastEnemies.begin(), lastEnemies.end(),
          [&](const auto& last) { return last.first == enemy && last.second >= body.place.z; });
      // The enemies' ticks judge against last frame's soldiers: none then is the rule for none.
      if (!judged || soldiers.empty() || lastSoldiers.empty()) continue;
      const bool marked = enemy->GetComponent<Enemy>()->leakerMarker->ActiveInScene();
      framesMarked += marked ? 1 : 0;
      if (body.place.z < lowest) {
        ++framesPastTheLine;
        EXPECT_TRUE(marked) << enemy->Path() << " is past the lowest live soldier in frame "
                            << Game().GetClock().frame;
      }
      if (SoldierInFront(body, soldiers, kSureReach) &&
          SoldierInFront(body, lastSoldiers, kSureReach)) {
        EXPECT_FALSE(marked) << enemy->Path() << " has a soldier in front in frame "
                             << Game().GetClock().frame;
      } else if (!SoldierInFront(body, soldiers, 1.0f) &&
                 !SoldierInFront(body, lastSoldiers, 1.0f)) {
        EXPECT_TRUE(marked) << enemy->Path() << " has no soldier in front in frame "
                            << Game().GetClock().frame;
      }
    }
    lastSoldiers = soldiers;
    lastEnemies = walking;
    return HasFailure();
  };
  RunUntil(judge, kBattleSeconds);
  EXPECT_GT(framesPastTheLine, 0) << "no enemy got past the lowest soldier: the run shows nothing";
  EXPECT_GT(framesMarked, framesPastTheLine) << "enemies are marked before they pass the line";
}

}  // namespace
