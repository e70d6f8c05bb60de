// The --autoplay bot on the game's own scenes, headless, with the bot as the only finger: the
// cards it picks, the lines it draws and what they do to the enemy, the buttons it presses, and
// whole battles played to their end.
#include "bot/Autoplay.h"

#include "app/AutoplayFixture.h"
#include "app/BattleLog.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "enemy/EnemyDraw.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using app_test::AutoplayTest;

// Every ability a card can give leaves its mark on the battle state.
bool ACardHasBeenApplied(const GameManager& battle) {
  const Bonus& bonus = battle.bonus;
  const Bonus none;
  return battle.gateCurs > 0 || bonus.bootSpeed != none.bootSpeed ||
         bonus.NbWithonelifemore != none.NbWithonelifemore ||
         bonus.NbWithoneArrowmore != none.NbWithoneArrowmore || bonus.waveSpeed != none.waveSpeed ||
         bonus.coinMultiplicator != none.coinMultiplicator;
}

TEST_F(AutoplayTest, PicksACardAtTheOpeningPauseSoTheBattleResumes) {
  StartWithBot(2);
  ASSERT_TRUE(RunUntil([] { return engine::Time::Scale() == 0.0f; }, 2.0)) << "no card pause";
  EXPECT_FALSE(ACardHasBeenApplied(Battle()));

  ASSERT_TRUE(RunUntil([this] { return !Director().haveToWait; }, 10.0))
      << "the bot never picked a card";
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(Director().AbilitiesScreen->ActiveInScene());
  EXPECT_TRUE(ACardHasBeenApplied(Battle()));
  EXPECT_EQ(presses_, 1) << "one press on one card";
}

// The bot waits for the wave to be placed, then draws in front of the enemies. With the full
// soldier cap one line takes the whole wave; with a small one every soldier has to be aimed at an
// enemy, line after line, to take it before the next wave comes.
class AutoplayLines : public AutoplayTest, public testing::WithParamInterface<int> {};

TEST_P(AutoplayLines, BecomeSoldiersThatKillTheFirstWave) {
  const int cap = GetParam();
  StoredProgress().SetInt(progress::kSoldierCap.name, cap);
  StartWithBot(2);
  ASSERT_TRUE(RunUntil(
      [this] {
        return Director().wave == 1 && Live(Battle().NinjaEnemyPoolManager) > 0 &&
               Battle().enemies.empty();
      },
      20.0))
      << "the first wave was never placed";
  const int waveSize = Live(Battle().NinjaEnemyPoolManager);

  ASSERT_TRUE(
      RunUntil([] { return Live(Battle().NinjaPoolManager) > 0 && Battle().players.empty(); }, 5.0))
      << "no line became soldiers";
  EXPECT_EQ(static_cast<int>(Battle().PlayerPositions.size()), cap)
      << "every soldier of the cap has its point on the line";
  for (const glm::vec3& position : Battle().PlayerPositions) {
    EXPECT_LE(std::abs(position.x), 6.0f);
    EXPECT_GE(position.z, -12.0f);
    EXPECT_LE(position.z, 22.0f);
  }

  ASSERT_TRUE(RunUntil([&] { return Battle().Money() >= waveSize || Director().wave > 1; }, 20.0));
  EXPECT_EQ(Director().wave, 1) << "the wave outlived its pause";
  EXPECT_EQ(Battle().Money(), waveSize) << "a coin for each enemy of the wave";
  EXPECT_EQ(Live(Battle().NinjaEnemyPoolManager), 0);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayLines, testing::Values(10, 3),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Cap" + std::to_string(param.param);
                         });

TEST_F(AutoplayTest, TheFirstLevelStartsWithItsFirstLine) {
  StartWithBot(1);
  Game().RunFrame(kFrameTime);
  ASSERT_NE(Game().GetWorld().Find("TutorialHand"), nullptr) << "no first-touch hint";
  ASSERT_TRUE(RunUntil([this] { return Director().wave >= 1; }, 3.0)) << "the waves never began";
  EXPECT_EQ(Game().GetWorld().Find("TutorialHand"), nullptr);
  EXPECT_TRUE(RunUntil([] { return Live(Battle().NinjaPoolManager) > 0; }, 3.0))
      << "the first touch was a line of soldiers";
}

// A line planned to a high cap would take the finger far longer to draw than any enemy takes to
// pass, so the bot lifts it once the line has crossed the track: its soldiers take the field,
// on the first level's opening touch as on any other line.
class HighCapBot : public AutoplayTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HighCapBot, PlacesSoldiers) {
  const auto [level, cap] = GetParam();
  StoredProgress().SetInt(progress::kSoldierCap.name, cap);
  StartWithBot(level);
  EXPECT_TRUE(RunUntil([] { return Live(Battle().NinjaPoolManager) > 0; }, 20.0))
      << "no player soldier took the field at cap " << cap;
}

INSTANTIATE_TEST_SUITE_P(Caps, HighCapBot,
                         testing::Values(std::pair{1, 2000}, std::pair{2, 200}, std::pair{2, 2000},
                                         std::pair{27, 500}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& param) {
                           return "Level" + std::to_string(param.param.first) + "Cap" +
                                  std::to_string(param.param.second);
                         });

// Level 2 has the full schedule: three card pauses, eight waves and two bosses. Whichever way it
// ends, the bot goes on from the end screen to the next battle, and never reaches the heap
// between its presses.
TEST_F(AutoplayTest, PlaysABattleToItsEndAndGoesOn) {
  StartWithBot(2);
  const engine::Handle first = GameManager::instance.GetHandle();
  ASSERT_TRUE(RunUntil([this] { return Shown("WinScreen") || Shown("LoseScreen"); }, 300.0))
      << "the battle did not end; wave " << Director().wave;
  const bool won = Shown("WinScreen");
  EXPECT_EQ(Game().Prefs().GetInt(progress::kLevel.name, 0), won ? 3 : 2);

  ASSERT_TRUE(RunUntil(
      [first] { return GameManager::instance && GameManager::instance.GetHandle() != first; }, 5.0))
      << "the bot stayed on the end screen";
  EXPECT_EQ(SceneName(), "Battle");
  EXPECT_EQ(allocationsBetweenPresses_, 0);
}

TEST_F(AutoplayTest, RetriesALostBattle) {
  StartWithBot(2);
  ASSERT_TRUE(RunUntil([] { return Live(Battle().NinjaEnemyPoolManager) > 0; }, 20.0));
  for (const auto& enemy :
       Battle().NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>()->objectPool) {
    if (enemy->ActiveInScene()) {
      enemy->SetPosition(Game().GetWorld().Find("EndOfTrack")->Position());
      break;
    }
  }
  const engine::Handle lost = GameManager::instance.GetHandle();
  ASSERT_TRUE(RunUntil([this] { return Shown("LoseScreen"); }, 1.0));

  ASSERT_TRUE(RunUntil(
      [lost] { return GameManager::instance && GameManager::instance.GetHandle() != lost; }, 5.0))
      << "the bot stayed on the loss screen";
  EXPECT_EQ(Game().Prefs().GetInt(progress::kLevel.name, 0), 2);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(AutoplayTest, PressesPlayInTheMenu) {
  StartWithBot(5, "Menu");
  EXPECT_TRUE(RunUntil([this] { return SceneName() == "Battle"; }, 3.0));
}

// A world without a battle, a camera or a canvas, and a battle whose director, drawing surface
// and camera are gone: nothing to press, nothing to crash on.
TEST_F(AutoplayTest, LeavesTheFingerUpWhereThereIsNothingToPlay) {
  {
    engine::SceneList nothing;
    nothing.Add(0, "Nothing", [](engine::Scene&) {});
    engine::EngineSettings settings;
    settings.dataDir = dataDir_.Path();
    engine::Engine empty(settings, std::move(nothing));
    empty.Start(*empty.BuildList().First());
    Autoplay bot(empty);
    bool pressed = false;
    empty.SetInputSource([&](engine::PointerState& pointer) {
      bot.Drive(pointer);
      pressed = pressed || pointer.held;
    });
    for (int frame = 0; frame < 120; ++frame) empty.RunFrame(kFrameTime);
    EXPECT_FALSE(pressed);
  }

  StartWithBot(2);
  for (const char* name : {"EnemyDraw", "DrawingSurface", "Main Camera"}) {
    engine::Destroy(*Game().GetWorld().Find(name));
  }
  RunUntil([] { return false; }, 10.0);
  EXPECT_EQ(presses_, 0);
}

// The command line's --autoplay reaches the run: a fresh player's first battle gets its first
// touch from the bot.
TEST(AutoplayRun, TheCommandLineHandsTheFingerToTheBot) {
  TempDir dir;
  const CommandLineResult parsed =
      ParseCommandLine({"--headless", "--autoplay", "--frames", "180", "--data-dir",
                        (dir / "data").string(), "--dump", (dir / "dump.json").string()});
  ASSERT_TRUE(parsed.options) << parsed.error;
  ASSERT_EQ(RunGame(*parsed.options), 0);

  const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"));
  const nlohmann::json* director = nullptr;
  for (const auto& object : dump["objects"]) {
    if (object["path"] != "EnemyDraw") continue;
    for (const auto& component : object["components"]) {
      if (component["type"] == "EnemyDraw") director = &component["fields"];
    }
  }
  ASSERT_NE(director, nullptr);
  EXPECT_GE((*director)["wave"].get<int>(), 1);
}

}  // namespace

namespace {

nlohmann::json RunAndDump(const std::vector<std::string>& extra, const TempDir& dir,
                          const std::string& name) {
  std::vector<std::string> arguments = {
      "--headless", "--autoplay",          "--scene", "Battle",
      "--data-dir", (dir / name).string(), "--dump",  (dir / (name + ".json")).string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::filesystem::create_directories(dir / name);
  std::ofstream(dir / name / "preferences.json") << R"({"Levels": 2})";
  const CommandLineResult parsed = ParseCommandLine(arguments);
  EXPECT_TRUE(parsed.options) << parsed.error;
  if (!parsed.options || RunGame(*parsed.options) != 0) return {};
  return nlohmann::json::parse(std::ifstream(dir / (name + ".json")));
}

// The novice's slowness, aim and card picks all come from the seed: the same seed gives the same
// battle, frame for frame, and another seed another battle.
TEST(AutoplayRun, TheNoviceReplaysItsBattleFromTheSeed) {
  TempDir dir;
  const std::vector<std::string> novice = {"--skill", "novice", "--frames", "2400", "--seed"};
  auto withSeed = [&](const char* seed) {
    std::vector<std::string> arguments = novice;
    arguments.push_back(seed);
    return arguments;
  };
  const nlohmann::json first = RunAndDump(withSeed("7"), dir, "first");
  const nlohmann::json again = RunAndDump(withSeed("7"), dir, "again");
  const nlohmann::json other = RunAndDump(withSeed("8"), dir, "other");
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(first, again);
  EXPECT_NE(first["objects"], other["objects"]);

  // It plays: by then it has picked a card and its lines have killed enemies.
  const nlohmann::json* battle = nullptr;
  for (const auto& object : first["objects"]) {
    for (const auto& component : object["components"]) {
      if (component["type"] == "GameManager") battle = &component["fields"];
    }
  }
  ASSERT_NE(battle, nullptr);
  EXPECT_GT((*battle)["money"].get<int>(), 0);
}

// A run records each battle as it ends: won battles move on a level, and the frames follow on.
TEST(AutoplayRun, TheDumpListsEveryBattleOfTheRun) {
  TempDir dir;
  const nlohmann::json dump = RunAndDump({"--seed", "1", "--frames", "20000"}, dir, "run");
  ASSERT_TRUE(dump.contains("battles"));
  const nlohmann::json& battles = dump["battles"];
  ASSERT_GE(battles.size(), 2u) << battles;
  EXPECT_EQ(battles[0]["level"], 2);
  long lastFrame = 0;
  int level = 2;
  for (const auto& battle : battles) {
    EXPECT_EQ(battle["level"], level) << battles;
    ASSERT_TRUE(battle["result"] == "won" || battle["result"] == "lost") << battle;
    if (battle["result"] == "won") ++level;
    EXPECT_GT(battle["frame"].get<long>(), lastFrame);
    EXPECT_LE(battle["frame"].get<long>(), dump["frame"].get<long>());
    lastFrame = battle["frame"].get<long>();
  }
  EXPECT_EQ(dump["preferences"]["Levels"], level) << "the stored level follows the wins";
}

}  // namespace

namespace {

// A loss is recorded in the frame the enemy reaches the player's end, once, and the battle the
// bot retries is a new entry still being fought.
TEST_F(AutoplayTest, ALostBattleIsLoggedInTheFrameItEnds) {
  StartWithBot(4);
  BattleLog log;
  ASSERT_TRUE(RunUntil(
      [&] {
        log.Watch(Game());
        return Live(Battle().NinjaEnemyPoolManager) > 0;
      },
      20.0));
  for (const auto& enemy :
       Battle().NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>()->objectPool) {
    if (enemy->ActiveInScene()) {
      enemy->SetPosition(Game().GetWorld().Find("EndOfTrack")->Position());
      break;
    }
  }
  long endFrame = 0;
  int endWave = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        log.Watch(Game());
        if (endFrame == 0 && Battle().isOver) {
          endFrame = Game().GetClock().frame;
          endWave = Game().GetWorld().FindComponent<EnemyDraw>()->wave;
        }
        return endFrame != 0;
      },
      1.0));
  const engine::Handle lost = GameManager::instance.GetHandle();
  ASSERT_TRUE(RunUntil(
      [&] {
        log.Watch(Game());
        return GameManager::instance && GameManager::instance.GetHandle() != lost;
      },
      5.0));
  log.Watch(Game());
  EXPECT_EQ(log.ToJson(),
            nlohmann::ordered_json::parse(R"([{"level": 4, "result": "lost", "frame": )" +
                                          std::to_string(endFrame) + R"(, "wave": )" +
                                          std::to_string(endWave) + "}]"));
  ASSERT_EQ(log.Battles().size(), 2u) << "the retry is the second battle";
  EXPECT_EQ(log.Battles()[1].level, 4);
  EXPECT_TRUE(log.Battles()[1].result.empty());
}

}  // namespace
