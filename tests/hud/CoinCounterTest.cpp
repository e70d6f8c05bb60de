// The HUD's coins count up to the battle's Money instead of jumping, and always end on it.
#include "battle/BattleFixture.h"

#include "hud/CoinCounter.h"

#include <string>

namespace battle_test {
namespace {

class CoinCounterTest : public BattleFixture {
 protected:
  void SetUp() override {
    buildMore = [this](engine::Scene&) {
      engine::TextLabel& coins = *MoneyLabels()[0];
      auto& counter = coins.Owner().AddComponent<CoinCounter>();
      counter.label = coins;
      counter.swelling = coins.Owner();
    };
    StartBattle(10);
  }

  std::string Counter() { return MoneyLabels()[0]->text; }
};

TEST_F(CoinCounterTest, CountsUpToTheMoneyEarnedAndEndsOnIt) {
  Battle().SetMoney(30);
  Tick();
  const int first = std::stoi(Counter());
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 30) << "the coins count up rather than jump";
  EXPECT_GT(MoneyLabels()[0]->Owner().localScale.x, 1.0f) << "the counter swells as it counts";
  EXPECT_EQ(MoneyLabels()[1]->text, "30") << "the other coin labels show Money at once";

  Tick(10);
  EXPECT_LT(std::stoi(Counter()), 30);
  Tick(10);
  EXPECT_EQ(Counter(), "30");

  Battle().SetMoney(31);
  Tick(5);
  EXPECT_EQ(Counter(), "31") << "a single coin is counted quickly";
  Tick(10);
  EXPECT_FLOAT_EQ(MoneyLabels()[0]->Owner().localScale.x, 1.0f) << "and the swell is over";
}

TEST_F(CoinCounterTest, ShowsALowerAmountAtOnce) {
  Battle().SetMoney(20);
  Tick(40);
  Battle().SetMoney(4);
  Tick();
  EXPECT_EQ(Counter(), "4");
}

}  // namespace
}  // namespace battle_test
