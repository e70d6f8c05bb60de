// A battle never reaches the general heap once it has loaded: neither frames in steady play,
// soldiers fighting, dying, leaving effects and paying coins, nor a whole battle played through.
#include "battle/GameManager.h"
#include "battle/RefusedTrace.h"
#include "bot/Autoplay.h"
#include "engine/InputScript.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

#include <cstdint>
#include <string>

namespace {

class BattleAllocation : public GameFixture {
 protected:
  static constexpr int kFreshCap = 10;                 // a player who has bought no upgrade
  static constexpr int kWholeBattleFrames = 300 * 60;  // far longer than a battle lasts

  // The events of a press at frame `start`, `moves` moves of 8 pixels to the right along window
  // row `y`, one a frame from x = 100, and a release after them, for a script's array.
  static std::string Swipe(long start, int moves, int y) {
    const auto event = [y](long frame, const char* kind, int x) {
      return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" + std::to_string(x) +
             ", " + std::to_string(y) + "]}";
    };
    std::string events = event(start, "down", 100);
    for (int i = 1; i <= moves; ++i) events += ", " + event(start + i, "move", 100 + i * 8);
    return events + ", " + event(start + moves + 1, "up", 100 + moves * 8);
  }

  void Play(const std::string& events) {
    std::string error;
    auto input = engine::InputScript::Parse("[" + events + "]", error);
    ASSERT_TRUE(input) << error;
    Game().SetInputScript(std::move(*input));
  }
};

TEST_F(BattleAllocation, FightingFramesAllocateNothing) {
  StoredProgress().SetInt("Levels", 3);
  StartScene("Battle");
  PassTheCardPause();
  // A line across the player's half, drawn in the first second after the cards.
  Play(Swipe(Game().GetClock().frame + 5, 40, 330));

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

// A stroke pressed while the last line's soldiers are being placed only leaves a trace, made of
// parts kept with the battle.
TEST_F(BattleAllocation, ARefusedStrokeAllocatesNothing) {
  StoredProgress().SetInt("Levels", 3);
  StartScene("Battle");
  PassTheCardPause();
  const long start = Game().GetClock().frame + 1;
  Play(Swipe(start, 20, 330) + ", " + Swipe(start + 24, 20, 260));
  Step(23);
  ASSERT_FALSE(GameManager::instance->players.empty()) << "no soldiers are being placed";
  long allocations = 0;
  {
    AllocationCounter counter;
    Step(60);  // the refused stroke, its trace and the trace's fading
    allocations = counter.Count();
  }
  EXPECT_GT(engine::FindComponent<RefusedTrace>()->_line->PointCount(), 10)
      << "no trace: nothing was tested";
  EXPECT_EQ(allocations, 0);
}

// A whole seeded battle of the full schedule, played by the bot from the moment the scene has
// loaded to its end screen: card pauses, both bosses, gate copies, labels that change, sounds.
// The bot's own thinking is not the game's and is left out of the count. Levels differ in their
// crowds (more enemies a wave, more deaths at once), so a sample across them is played, by both
// skills, mostly at the cap of a fresh player. A pool builds twice the cap at load, at most 200,
// and has room set aside to grow to four times that without reaching the heap: the crowds of
// these battles stay within it, those of a high cap's too, since a line ends once it has crossed
// the track. Past that room (a person's line drawn back and forth to a cap of 2,000) a pool grows
// as it is used.
constexpr int kFreshCap = 10;  // a player who has bought no upgrade

struct WholeBattle {
  int level;
  BotSkill skill;
  std::uint32_t seed;
  int cap = kFreshCap;
};

class WholeBattleAllocation : public BattleAllocation,
                              public testing::WithParamInterface<WholeBattle> {};

TEST_P(WholeBattleAllocation, AllocatesNothingAfterItsLoad) {
  const WholeBattle& battle = GetParam();
  seed_ = battle.seed;
  // A player past level 1 has won coins and gems before, so the reward only changes their values.
  StoredProgress().SetInt(progress::kLevel.name, battle.level);
  StoredProgress().SetInt(progress::kCoins.name, 0);
  StoredProgress().SetInt(progress::kGems.name, 0);
  StoredProgress().SetInt(progress::kSoldierCap.name, battle.cap);
  StartScene("Battle");
  Autoplay bot(Game(), battle.skill);
  Game().SetInputSource([&bot](engine::PointerState& pointer) {
    AllocationCounter::Paused notTheGame;
    bot.Drive(pointer);
  });
  Step();  // the first frame builds the pools
  const auto ended = [] {
    return engine::Find("WinScreen") != nullptr || engine::Find("LoseScreen") != nullptr;
  };
  // The frame that ends the battle saves the progress, and writing a file reaches the heap; the
  // count covers every frame of play before it.
  long allocations = 0;
  int frames = 0;
  {
    AllocationCounter counter;
    for (; frames < kWholeBattleFrames && !ended(); ++frames) {
      const long before = counter.Count();
      Step();
      if (ended()) allocations = before;
    }
  }
  ASSERT_TRUE(ended()) << "the battle did not end in " << frames << " frames";
  // A high cap's bosses take more soldiers than the bot's lines bring; it loses to them there.
  if (battle.skill == BotSkill::expert && battle.cap == kFreshCap) {
    EXPECT_NE(engine::Find("WinScreen"), nullptr) << "lost before the final boss: not all was seen";
  }
  EXPECT_EQ(allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WholeBattleAllocation,
    testing::Values(WholeBattle{1, BotSkill::expert, 7}, WholeBattle{2, BotSkill::expert, 7},
                    WholeBattle{2, BotSkill::novice, 3}, WholeBattle{7, BotSkill::novice, 11},
                    WholeBattle{12, BotSkill::expert, 5}, WholeBattle{18, BotSkill::novice, 2},
                    WholeBattle{25, BotSkill::expert, 7}, WholeBattle{25, BotSkill::novice, 9},
                    WholeBattle{30, BotSkill::expert, 4}, WholeBattle{33, BotSkill::novice, 4},
                    WholeBattle{40, BotSkill::expert, 7}, WholeBattle{40, BotSkill::novice, 1},
                    WholeBattle{2, BotSkill::expert, 7, 2000},
                    WholeBattle{25, BotSkill::novice, 9, 500},
                    WholeBattle{33, BotSkill::expert, 7, 100}),
    [](const testing::TestParamInfo<WholeBattle>& param) {
      const WholeBattle& battle = param.param;
      return "Level" + std::to_string(battle.level) +
             (battle.skill == BotSkill::expert ? "Expert" : "Novice") + "Seed" +
             std::to_string(battle.seed) + "Cap" + std::to_string(battle.cap);
    });

}  // namespace
