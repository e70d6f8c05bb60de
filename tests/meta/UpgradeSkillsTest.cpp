/*
 * Checks the screen where coins buy a higher soldier cap: the price it shows, whether the button
 * can be used, and what a purchase writes. StartUpgrade() stores coins, cap and an optional price,
 * builds the screen with its button and labels, and runs one frame. Clicks travel through the
 * button's onClick to Buy(), and the results are read from the store and the labels.
 */
#include "meta/UpgradeSkills.h"

#include "engine/EngineFixture.h"
#include "engine/ui/Button.h"

#include <optional>
#include <string>

namespace {

// txtA carries the first colour and txtD the second. txtB and txtC start white, so finding either
// colour on them proves that the screen repainted them.
const glm::vec4 kAffordable{0.2f, 1.0f, 0.2f, 1.0f};
const glm::vec4 kOutOfReach{0.6f, 0.6f, 0.6f, 1.0f};

class UpgradeSkillsTest : public engine_test::EngineFixture {
 protected:
  void StartUpgrade(int coins, std::optional<int> price, int cap = 10) {
    {
      engine::PreferenceStore before(DataDir() / engine::kPreferenceFileName);
      before.SetInt("Coins", coins);
      before.SetInt("NbMaxSoldiers", cap);
      // With no price given the key stays absent, as on a first visit.
      if (price) before.SetInt("Gold", *price);
      before.Flush();
    }
    buildFirst = [](engine::Scene& scene) {
      engine::SceneObject& screen = scene.CreateObject("Upgrade");
      auto& upgrade = screen.AddComponent<UpgradeSkills>();
      engine::SceneObject& button = screen.AddChild("Buy");
      button.AddComponent<engine::Button>().onClick.push_back(engine::Bind(
          upgrade, [](UpgradeSkills& u) { u.Buy(); }, "UpgradeSkills.Buy"));
      // The only child of the button, so the tests read its visibility as Child(0).
      button.AddChild("Glow");
      upgrade.btn = button;
      const auto label = [&screen](const char* name, glm::vec4 colour) {
        auto& text = screen.AddChild(name).AddComponent<engine::TextLabel>();
        text.color = colour;
        return engine::Ref<engine::TextLabel>(text);
      };
      upgrade.txtA = label("Now", kAffordable);
      upgrade.txtB = label("Arrow", glm::vec4(1.0f));
      upgrade.txtC = label("Next", glm::vec4(1.0f));
      upgrade.txtD = label("Grey", kOutOfReach);
      upgrade.price = label("Price", glm::vec4(1.0f));
    };
    Start();
    Step();
    upgrade_ = engine::Find("Upgrade")->GetComponent<UpgradeSkills>();
  }
  UpgradeSkills& Upgrade() { return *upgrade_; }
  engine::Button& BuyButton() { return *Upgrade().btn->GetComponent<engine::Button>(); }
  int Stored(const char* key) { return Game().Prefs().GetInt(key, -99); }

 private:
  engine::Ref<UpgradeSkills> upgrade_;
};

TEST_F(UpgradeSkillsTest, AFirstVisitWithoutCoinsSetsThePriceAndShowsItOutOfReach) {
  StartUpgrade(0, std::nullopt);
  EXPECT_EQ(Stored("Gold"), 10);
  EXPECT_EQ(Upgrade().gold, 10);
  EXPECT_EQ(Upgrade().price->text, "10");
  EXPECT_EQ(Upgrade().txtA->text, "10");
  // The label for the next cap is the current cap plus one, here 10 + 1.
  EXPECT_EQ(Upgrade().txtC->text, "11");
  EXPECT_FALSE(BuyButton().interactable);
  EXPECT_EQ(Upgrade().txtB->color, kOutOfReach);
  EXPECT_EQ(Upgrade().txtC->color, kOutOfReach);
  EXPECT_FALSE(Upgrade().btn->Child(0)->ActiveSelf());
  // A click out of reach must take nothing, and the balance must not go below 0.
  BuyButton().Click();
  EXPECT_EQ(Stored("Coins"), 0);
}

TEST_F(UpgradeSkillsTest, BuyingTakesThePriceRaisesTheCapAndTheNextPrice) {
  struct Case {
    int coins, price, cap;
    int coinsAfter, priceAfter, capAfter;
  };
  // Coins fall by the price and the cap rises by one. The next prices fit (capAfter - 10) * 100:
  // from cap 19, 5000 coins at 900 leave 4100, the cap becomes 20 and the price 1000. Two cases
  // pay with exactly the price, so having just enough is enough.
  const Case cases[] = {{10, 10, 10, 0, 100, 11},
                        {250, 100, 11, 150, 200, 12},
                        {200, 200, 12, 0, 300, 13},
                        {5000, 900, 19, 4100, 1000, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins at " + std::to_string(c.price));
    StartUpgrade(c.coins, c.price, c.cap);
    ASSERT_TRUE(BuyButton().interactable);
    EXPECT_EQ(Upgrade().txtB->color, kAffordable);
    EXPECT_TRUE(Upgrade().btn->Child(0)->ActiveSelf());
    BuyButton().Click();
    EXPECT_EQ(Stored("Coins"), c.coinsAfter);
    EXPECT_EQ(Stored("Gold"), c.priceAfter);
    EXPECT_EQ(Stored("NbMaxSoldiers"), c.capAfter);
    // The click has already changed the store; the labels are compared after a further frame.
    Step();
    EXPECT_EQ(Upgrade().price->text, std::to_string(c.priceAfter));
    EXPECT_EQ(Upgrade().txtA->text, std::to_string(c.capAfter));
    EXPECT_EQ(Upgrade().txtC->text, std::to_string(c.capAfter + 1));
  }
}

TEST_F(UpgradeSkillsTest, OneCoinShortIsOutOfReachEvenOnTheFrameTheScreenOpens) {
  StartUpgrade(100, 100);
  EXPECT_TRUE(BuyButton().interactable);
  Upgrade().Owner().SetActive(false);
  Game().Prefs().SetInt("Coins", 99);  // spent elsewhere while the screen was closed
  Upgrade().Owner().SetActive(true);
  // The button was last seen usable, with 100 coins against a price of 100. The purchase must
  // therefore be judged by the 99 coins now stored, not by the state left from before the screen
  // closed.
  BuyButton().Click();  // before any frame tick of the reopened screen
  EXPECT_EQ(Stored("Coins"), 99);
  EXPECT_EQ(Stored("NbMaxSoldiers"), 10);
  Step();
  EXPECT_FALSE(BuyButton().interactable);
}

}  // namespace
