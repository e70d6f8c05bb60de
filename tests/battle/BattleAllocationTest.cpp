// A whole battle frame in steady play, soldiers fighting, dying, leaving effects and paying coins,
// never reaches the general heap once the pools are built.
#include "battle/GameManager.h"
#include "engine/InputScript.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

namespace {

class BattleAllocation : public GameFixture {};

TEST_F(BattleAllocation, FightingFramesAllocateNothing) {
  StoredProgress().SetInt("Levels", 3);
  StartScene("Battle");
  PassTheCardPause();
  // A line across the player's half, drawn in the first second after the cards.
  const long start = Game().GetClock().frame + 5;
  const auto frame = [start](long offset) { return std::to_string(start + offset); };
  std::string script = "[{\"frame\": " + frame(0) + ", \"down\": [100, 330]}";
  for (int i = 1; i <= 40; ++i) {
    script +=
        ", {\"frame\": " + frame(i) + ", \"move\": [" + std::to_string(100 + i * 8) + ", 330]}";
  }
  script += ", {\"frame\": " + frame(45) + ", \"up\": [420, 330]}]";
  std::string error;
  auto input = engine::InputScript::Parse(script, error);
  ASSERT_TRUE(input) << error;
  Game().SetInputScript(std::move(*input));

  Step(120);  // pools built, the line drawn and its soldiers placed, enemies on their way
  const int coinsBefore = GameManager::instance->Money();
  long allocations = 0;
  {
    AllocationCounter counter;
    Step(900);  // the two sides meet and fight
    allocations = counter.Count();
  }
  EXPECT_GT(GameManager::instance->Money(), coinsBefore) << "no enemy died: nothing was tested";
  EXPECT_EQ(allocations, 0);
}

}  // namespace
