/*
 * Plays battles frame by frame to check the order of card pauses, lines and bosses, and what a
 * win, a fallen boss, a lost battle and the first level leave behind. A test sets the level and
 * the number of waves, then lets PlayOut drive the battle or ticks the frames itself. Either way a
 * pause ends through NoWaitNeeded and a boss falls by having its life set to 0, which the director
 * has to notice. Additions to the scene go into buildMore2 before the battle starts, because it
 * runs while the scene is built.
 */
#include "cards/CardFixture.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace {

using cards_test::CardFixture;

// Plays whole battles on the card fixture: every card pause is answered with a press as soon as
// its cards are up, and every boss loses all its life as soon as it stands. What happened is
// written down in order: "cards", "line 3", "boss 5", "win".
class WaveScheduleTest : public CardFixture {
 protected:
  // Bounds a battle that never reaches the win: its log then lacks "win" and the comparison fails
  // instead of the test hanging.
  static constexpr int kMaxFrames = 20000;

  void StartBattleOfLevel(int storedLevel, int maxWaves) {
    level = storedLevel;
    // The director is set up while the scene is built, so its first frame already uses these
    // values.
    buildAfterCards = [this, maxWaves](engine::Scene& scene) {
      Director().maxWaves = maxWaves;
      Director().drawFrequency = 0.5f;
      Director().drawWaitSec = 0.05f;
      if (buildMore2) buildMore2(scene);
    };
    StartWithCatalogue();
  }

  engine::SceneObject* LiveBoss() {
    engine::SceneObject* found = nullptr;
    TheWorld().ForEachObject([&found](engine::SceneObject& object) {
      if (object.tag == tags::kBoss && object.ActiveInScene()) found = &object;
    });
    return found;
  }

  // Runs until the win screen shows (or the frame budget is spent), answering cards and felling
  // bosses, and returns the log. `onBoss` may stand in for felling a boss.
  std::vector<std::string> PlayOut() {
    std::vector<std::string> log;
    // The wave already running is not logged. A test that calls this during wave 1 gets a log that
    // begins with wave 2.
    int lastWave = Director().wave;
    bool wasPaused = false;
    for (int frame = 0; frame < kMaxFrames && !WinScreen().ActiveSelf(); ++frame) {
      const bool paused = Director().haveToWait;
      // Only the start of a pause is logged, so one that lasts many frames still gives a single
      // "cards".
      if (paused && !wasPaused) log.push_back("cards");
      wasPaused = paused;
      // The press waits until abilities have been picked and the first card accepts input.
      if (paused && !Presenter().selectedAbilities.empty() && TriggerEnabled(Card(0))) {
        Director().NoWaitNeeded(engine::PointerEvent{});
      }
      if (Director().wave != lastWave) {
        lastWave = Director().wave;
        // A wave counts as a boss wave if a boss stands in the frame its number changes, so the
        // boss has to appear together with the number.
        log.push_back((LiveBoss() ? "boss " : "line ") + std::to_string(lastWave));
      }
      if (engine::SceneObject* boss = LiveBoss(); boss && fellBosses) {
        lastBossPlace = boss->Position();
        EnemyOf(*boss).life = 0;
      }
      Tick();
    }
    if (WinScreen().ActiveSelf()) log.push_back("win");
    return log;
  }

  std::vector<std::string> Lines(int from, int to) {
    std::vector<std::string> lines;
    for (int wave = from; wave <= to; ++wave) lines.push_back("line " + std::to_string(wave));
    return lines;
  }

  std::function<void(engine::Scene&)> buildMore2;  // more for the scene, after the director
  bool fellBosses = true;
  glm::vec3 lastBossPlace{0.0f};
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

TEST_F(WaveScheduleTest, AFullBattleRunsCardsWavesAndBothBossesToTheWin) {
  struct Case {
    int maxWaves;
    std::vector<std::string> expected;
  };
  // The first boss comes at half the waves, rounded down: 5 for both 10 and 11, and 1 for 2. Cards
  // open the battle and come before each boss, so with 2 waves the opening cards and those for
  // boss 1 follow each other directly.
  const Case cases[] = {
      {10, Join({{"cards"},
                 Lines(1, 4),
                 {"cards", "boss 5"},
                 Lines(6, 9),
                 {"cards", "boss 10", "win"}})},
      {11, Join({{"cards"},
                 Lines(1, 4),
                 {"cards", "boss 5"},
                 Lines(6, 10),
                 {"cards", "boss 11", "win"}})},
      {2, {"cards", "cards", "boss 1", "cards", "boss 2", "win"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("maxWaves " + std::to_string(c.maxWaves));
    StartBattleOfLevel(3, c.maxWaves);
    EXPECT_EQ(PlayOut(), c.expected);
    EXPECT_EQ(Director().textWaves->text, std::to_string(c.maxWaves));
  }
}

TEST_F(WaveScheduleTest, TheWinAwardsGemsRaisesTheLevelAndLetsTimeRunOn) {
  StartBattleOfLevel(6, 10);
  // A purse that is not empty shows that the win adds its gems to the stored ones and does not
  // overwrite them.
  engine::Prefs().SetInt("Gems", 20);
  Battle().SetMoney(37);
  ASSERT_EQ(PlayOut().back(), "win");
  EXPECT_GE(Battle().Gem(), 1);
  EXPECT_LE(Battle().Gem(), 5);
  EXPECT_EQ(engine::Prefs().GetInt("Gems", 0), 20 + Battle().Gem());
  EXPECT_GE(Battle().Money(), 37);
  EXPECT_EQ(engine::Prefs().GetInt("Coins", 0), Battle().Money());
  EXPECT_EQ(engine::Prefs().GetInt("Levels", 0), 7);
  EXPECT_FALSE(ControlsPanel().ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(WaveScheduleTest, AFallenBossLeavesItsSmokeWhereItStoodAndIsDestroyed) {
  StartBattleOfLevel(3, 2);
  engine::SceneObject& smoke = TheWorld().CreateObject("Smoke", nullptr);
  smoke.SetActive(false);
  Director().smokeHalfBoss = smoke;
  fellBosses = false;
  for (int frame = 0; frame < 400 && !LiveBoss(); ++frame) {
    if (Director().haveToWait && TriggerEnabled(Card(0))) {
      Director().NoWaitNeeded(engine::PointerEvent{});
    }
    Tick();
  }
  engine::SceneObject* boss = LiveBoss();
  ASSERT_NE(boss, nullptr);
  Tick(10);
  EXPECT_NE(LiveBoss(), nullptr) << "a boss with life stays";
  // The boss is moved after it appeared, so smoke placed at its starting point would fail.
  boss->SetPosition({2.0f, 0.0f, 25.0f});
  EnemyOf(*boss).life = 0;
  Tick(4);  // the next look at its life
  EXPECT_EQ(LiveBoss(), nullptr);
  EXPECT_TRUE(smoke.ActiveSelf());
  EXPECT_EQ(smoke.Position(), glm::vec3(2.0f, 0.0f, 25.0f));
}

TEST_F(WaveScheduleTest, ABattleLostDuringTheFinalBossIsNotWon) {
  StartBattleOfLevel(3, 2);
  fellBosses = false;
  for (int frame = 0; frame < 2000 && Director().wave < 2; ++frame) {
    if (Director().haveToWait && TriggerEnabled(Card(0))) {
      Director().NoWaitNeeded(engine::PointerEvent{});
    }
    // Only the first boss is felled here, which lets the battle reach wave 2 with the final boss
    // still standing.
    if (engine::SceneObject* boss = LiveBoss(); boss && Director().wave == 1) {
      EnemyOf(*boss).life = 0;
    }
    Tick();
  }
  ASSERT_EQ(Director().wave, 2);
  Battle().isOver = true;  // an enemy reached the player's end
  // No frame runs between the two changes, so the director finds the battle over and the boss dead
  // at the same look.
  EnemyOf(*LiveBoss()).life = 0;
  Tick(10);
  EXPECT_FALSE(WinScreen().ActiveSelf());
  EXPECT_EQ(Battle().Gem(), 0);
  EXPECT_EQ(engine::Prefs().GetInt("Levels", 0), 3);
}

TEST_F(WaveScheduleTest, TheFirstLevelWaitsForATouchThenEndsWithTheHalfWayBoss) {
  engine::SceneObject* hand = nullptr;
  engine::SceneObject* counter = nullptr;
  buildMore2 = [&](engine::Scene& scene) {
    hand = &scene.CreateObject("Hand");
    hand->SetActive(false);
    counter = &scene.CreateObject("WaveCounter");
    Director().toLockA = *hand;
    Director().toUnlock = *counter;
  };
  StartBattleOfLevel(1, 10);
  // The hand was hidden when built, so the start of the battle must have shown it.
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_FALSE(counter->ActiveSelf());
  Tick(40);
  EXPECT_EQ(Director().wave, 0) << "nothing moves on before the first touch";
  EXPECT_FALSE(Director().haveToWait) << "no cards before the first waves";
  EXPECT_FALSE(ControlsPanel().ActiveSelf());

  // The touch is scripted for the very next frame, so the single tick below delivers it.
  Play("[{\"frame\": " + std::to_string(Frame() + 1) + ", \"down\": [60, 200]}]");
  Tick();
  EXPECT_TRUE(ControlsPanel().ActiveSelf());
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_TRUE(counter->ActiveSelf());
  EXPECT_EQ(Director().wave, 1);
  // Level 1 has no opening cards and is won at boss 5, half of the 10 waves, without playing the
  // rest.
  EXPECT_EQ(PlayOut(), Join({Lines(2, 4), {"cards", "boss 5", "win"}}));
  EXPECT_EQ(engine::Prefs().GetInt("Levels", 0), 2);
}

TEST_F(WaveScheduleTest, AFingerAlreadyOnTheScreenEndsTheFirstLevelsWaitAtOnce) {
  // The script is installed while the scene is built, so the finger is already down when the
  // director runs its first frame.
  buildMore2 = [this](engine::Scene&) {
    std::string error;
    Game().SetInputScript(
        *engine::InputScript::Parse(R"([{"frame": 1, "down": [60, 200], "touch": true}])", error));
  };
  StartBattleOfLevel(1, 10);
  EXPECT_TRUE(ControlsPanel().ActiveSelf());
  EXPECT_EQ(Director().wave, 1) << "the first wave began in the first frame";
}

}  // namespace
