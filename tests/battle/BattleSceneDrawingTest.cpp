// The game's own battle scene, driven by a scripted finger on the player's half of the track: the
// line it draws, the soldiers that appear on it and the run they start.
#include "battle/DrawableObject.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/NumberToInstantiate.h"
#include "battle/Player.h"
#include "battle/RefreshCount.h"
#include "engine/InputScript.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

namespace {

class BattleSceneDrawing : public GameFixture, public testing::WithParamInterface<int> {
 protected:
  // A press on the track in front of the player, `drags` moves to the right and a release.
  void DrawLine(int drags) {
    // One drag step per frame: each move is one drag.
    const int step = static_cast<int>(engine::PointerEvents::kDragStep * 960.0f);
    const auto event = [](long frame, const char* kind, int x) {
      return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" + std::to_string(x) +
             ", 300], \"touch\": true}";
    };
    const long first = Game().GetClock().frame + 1;
    std::string script = "[" + event(first, "down", 80);
    for (int i = 1; i <= drags; ++i) script += "," + event(first + i, "move", 80 + step * i);
    script += "," + event(first + drags + 1, "up", 80 + step * drags) + "]";
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    Step(drags + 2);
  }

  static std::vector<engine::SceneObject*> LiveSoldiers() {
    std::vector<engine::SceneObject*> live;
    auto* pool = GameManager::instance->NinjaPoolManager->GetComponent<NinjaPoolManager>();
    for (const auto& soldier : pool->objectPool) {
      if (soldier->ActiveInScene()) live.push_back(soldier.Get());
    }
    return live;
  }
};

// With a step of 1 the tenth point carries no soldier; with 2 the touch point and every second
// point up to 18 do.
TEST_P(BattleSceneDrawing, AFingerDrawnLinePlacesOneSoldierPerWaitThenTheyAllRun) {
  const int variator = GetParam();
  const std::size_t expected = variator == 1 ? 9 : 10;
  StartScene("Battle");
  Step();
  engine::FindComponent<DrawableObject>()->drawingVariator = variator;
  GameManager& battle = *GameManager::instance;

  DrawLine(variator == 1 ? 9 : 19);

  ASSERT_EQ(battle.PlayerPositions.size(), expected);
  EXPECT_EQ(
      engine::FindComponent<NumberToInstantiate>()->Owner().GetComponent<engine::TextLabel>()->text,
      std::to_string(expected));
  EXPECT_EQ(engine::FindComponent<RefreshCount>()->Owner().GetComponent<engine::TextLabel>()->text,
            "/10");
  EXPECT_FLOAT_EQ(engine::FindComponent<DrawableObject>()->timeSlider->value,
                  static_cast<float>(expected) / 10.0f);

  // The first soldier stands on the touch point at once, the others follow one per wait.
  const double start = Game().GetClock().time;
  std::vector<double> placed;
  while (Game().GetClock().time - start < battle.waitSec * static_cast<float>(expected) - 0.02) {
    const std::size_t live = LiveSoldiers().size();
    while (placed.size() < live) placed.push_back(Game().GetClock().time - start);
    for (engine::SceneObject* soldier : LiveSoldiers()) {
      ASSERT_FALSE(soldier->GetComponent<Player>()->canMove) << "ran before the line was placed";
    }
    Step();
  }
  ASSERT_EQ(placed.size(), expected);
  for (std::size_t k = 0; k < expected; ++k) {
    EXPECT_NEAR(placed[k], battle.waitSec * static_cast<double>(k), 1.0 / 60.0 + 1e-6)
        << "soldier " << k + 1;
  }
  const std::vector<engine::SceneObject*> soldiers = LiveSoldiers();
  for (std::size_t k = 0; k < expected; ++k) {
    EXPECT_NEAR(soldiers[k]->Position().x, battle.PlayerPositions[k].x, 1e-4f);
    EXPECT_NEAR(soldiers[k]->Position().z, battle.PlayerPositions[k].z, 1e-4f);
  }

  Step(6);
  const float runSpeed = 2.0f * (battle.bonus.bootSpeed + 1.0f);
  std::vector<float> before;
  for (engine::SceneObject* soldier : soldiers) {
    ASSERT_TRUE(soldier->GetComponent<Player>()->canMove);
    EXPECT_FLOAT_EQ(soldier->GetComponent<Player>()->speed, runSpeed);
    before.push_back(soldier->Position().z);
  }
  Step(30);
  for (std::size_t k = 0; k < soldiers.size(); ++k) {
    EXPECT_NEAR(soldiers[k]->Position().z - before[k], runSpeed * 0.5f, 1e-3f)
        << "soldier " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, BattleSceneDrawing, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Step" + std::to_string(param.param);
                         });

}  // namespace
