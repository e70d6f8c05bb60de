// The player's line in the game's own battle scene as a finger draws it: a stroke that starts on
// the grass beside the track still draws, how many soldiers a stroke gives depends on the path,
// not on how fast it was drawn, and soldiers under the finger do not stop the line.
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "engine/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "meta/ProgressKeys.h"
#include "support/GameFixture.h"

#include <string>

namespace {

class BattleDrawingFeel : public GameFixture {
 protected:
  // A battle of `level` past its opening card pause, the finger free.
  void StartBattleAt(int level) {
    StoredProgress().SetInt(progress::kLevel.name, level);
    StartScene("Battle");
    PassTheCardPause();
  }

  // A straight stroke from `from` to `to` (window pixels, origin bottom left) over `frames`
  // frames of moves, then the release; the number of soldier positions it recorded.
  std::size_t Stroke(glm::vec2 from, glm::vec2 to, int frames) {
    const long first = Game().GetClock().frame + 1;
    std::string script = "[" + Event(first, "down", from);
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      script += "," + Event(first + i, "move", from + (to - from) * t);
    }
    script += "," + Event(first + frames + 1, "up", to) + "]";
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    EXPECT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    Step(frames + 2);
    return GameManager::instance->PlayerPositions.size();
  }

 private:
  static std::string Event(long frame, const char* kind, glm::vec2 at) {
    return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + "], \"touch\": true}";
  }
};

// A window pixel (70, 300) from the top left is on the grass left of the track.
TEST_F(BattleDrawingFeel, AStrokeThatStartsOnTheGrassBesideTheTrackDraws) {
  StartBattleAt(2);
  const std::size_t positions = Stroke({70, 660}, {300, 660}, 12);

  EXPECT_GE(positions, 5u) << "the stroke from the grass drew next to nothing";
  const glm::vec3 first = GameManager::instance->PlayerPositions.front();
  EXPECT_NEAR(first.x, -5.5f, 0.01f) << "the press should count as the nearest point of the track";
  Step(60);
  int standing = 0;
  for (const auto& soldier : GameManager::instance->PlayerPool()->objectPool) {
    if (soldier && soldier->ActiveInScene()) ++standing;
  }
  EXPECT_EQ(standing, static_cast<int>(positions)) << "every position should become a soldier";
}

TEST_F(BattleDrawingFeel, ASlowAndAFastStrokeOfTheSamePathGiveTheSameSoldiers) {
  const glm::vec2 from{110, 420};
  const glm::vec2 to{430, 380};
  StartBattleAt(2);
  const std::size_t fast = Stroke(from, to, 20);
  StartOver();
  StartBattleAt(2);
  const std::size_t slow = Stroke(from, to, 120);

  EXPECT_GE(fast, 9u) << "a swipe across the track should fill most of a line of the default cap";
  EXPECT_NEAR(static_cast<double>(slow), static_cast<double>(fast), 1.0);
}

// A soldier, an enemy and a boss stand on one spot of the player's half: the line's ray through
// all three reaches the drawing surface beneath them.
TEST_F(BattleDrawingFeel, SoldiersOfEitherSideDoNotStopTheLine) {
  StartBattleAt(2);
  GameManager& battle = *GameManager::instance;
  const glm::vec3 spot{1.0f, 0.0f, 6.0f};
  engine::SceneObject& boss = battle.EnemyPool()->SpawnBoss(false, 2.0f);
  boss.SetPosition(spot);
  const engine::SceneObject* standing[] = {&battle.PlayerPool()->SpawnSoldier(spot),
                                           &battle.EnemyPool()->SpawnSoldier(spot), &boss};
  const engine::Camera& camera = *engine::Camera::Main();
  const glm::vec2 window = Game().GetViewport().size;
  const glm::vec3 middle = spot + glm::vec3(0.0f, 0.5f, 0.0f);
  const engine::Ray ray =
      camera.ScreenPointToRay(glm::vec2(camera.WorldToScreenPoint(middle, window)), window);
  for (const engine::SceneObject* soldier : standing) {
    ASSERT_TRUE(soldier->GetComponent<engine::CapsuleCollider>()->Intersect(ray)) << soldier->name;
  }
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->Owner().name, "DrawingSurface");
}

}  // namespace
