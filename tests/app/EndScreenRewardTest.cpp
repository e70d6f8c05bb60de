// The end of a battle as a player reads it, headless: the end screen's coins count up from below
// the battle's coins to them, in real time even when a loss has stopped the game's time, and end on
// the number the HUD's coins end on; the button that leads on is the main one.
#include "app/AutoplayFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "meta/ProgressKeys.h"

#include <string>

namespace {

using app_test::AutoplayTest;

constexpr int kCountFrames = 120;  // two seconds: longer than any count-up

class EndScreenReward : public AutoplayTest {
 protected:
  // The coins label of the end screen that shows; the HUD's is the first coins label.
  const engine::TextLabel* RewardCoins() {
    for (const auto& label : Battle().moneyDisplay) {
      if (label && label.Get() != Battle().moneyDisplay.front().Get() &&
          label->Owner().ActiveInScene())
        return label.Get();
    }
    return nullptr;
  }

  void ExpectTheRewardToCountUpToTheHudsCoins() {
    Game().SetInputSource([](engine::PointerState&) {});  // nobody taps on before the count ends
    const engine::TextLabel* reward = RewardCoins();
    ASSERT_NE(reward, nullptr) << "no end screen shows the battle's coins";
    const int coins = Battle().Money();
    ASSERT_GT(coins, 0);
    Step();
    int shown = std::stoi(reward->text);
    EXPECT_LT(shown, coins) << "the reward shows its end at once";
    for (int frame = 0; frame < kCountFrames; ++frame) {
      Step();
      const int now = std::stoi(reward->text);
      EXPECT_GE(now, shown) << "the count went down";
      EXPECT_LE(now, coins) << "the count went past the battle's coins";
      shown = now;
    }
    EXPECT_EQ(reward->text, std::to_string(coins));
    EXPECT_EQ(Battle().moneyDisplay.front()->text, reward->text) << "the HUD's coins disagree";
  }

  // The main button is bigger than every other button of the screen, and above them.
  void ExpectMainButton(const char* screen, const char* main) {
    const engine::SceneObject* shown = Game().GetWorld().Find(screen);
    const engine::SceneObject* mainButton = Game().GetWorld().Find(main);
    ASSERT_TRUE(shown && mainButton);
    const auto* mainRect = mainButton->GetComponent<engine::UIRect>();
    int others = 0;
    for (std::size_t i = 0; i < shown->ChildCount(); ++i) {
      const engine::SceneObject& child = *shown->Child(i);
      if (&child == mainButton || child.GetComponent<engine::Button>() == nullptr) continue;
      const auto* rect = child.GetComponent<engine::UIRect>();
      EXPECT_GT(mainRect->size.x * mainRect->size.y, rect->size.x * rect->size.y) << child.name;
      EXPECT_GT(mainRect->anchor.y, rect->anchor.y) << child.name;
      ++others;
    }
    EXPECT_GT(others, 0);
  }
};

TEST_F(EndScreenReward, AWonBattlesRewardCountsUpToTheHudsCoins) {
  StartWithBot(2);
  ASSERT_TRUE(RunUntil([&] { return Shown("WinScreen") || Shown("LoseScreen"); }, 300.0));
  ASSERT_TRUE(Shown("WinScreen")) << "the bot lost level 2";
  ExpectMainButton("WinScreen", "NextButton");
  ExpectTheRewardToCountUpToTheHudsCoins();
}

TEST_F(EndScreenReward, ALostBattlesCoinsCountUpWhileTheGameTimeStands) {
  StoredProgress().SetInt(progress::kLevel.name, 2);
  StartScene("Battle");
  PassTheCardPause();
  // Kills pay in bursts up to the end, so that the HUD is still counting when the battle is lost.
  constexpr int kBurstFrames = 30;
  constexpr int kBurstCoins = 25;
  for (int frame = 0; frame < 6000 && engine::Time::Scale() != 0.0f; ++frame) {
    if (frame % kBurstFrames == 0) Battle().SetMoney(Battle().Money() + kBurstCoins);
    Step();
  }
  ASSERT_TRUE(Shown("LoseScreen")) << "no enemy reached the player's end";
  ExpectMainButton("LoseScreen", "RetryButton");
  ExpectTheRewardToCountUpToTheHudsCoins();
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
}

}  // namespace
