#include "cards/CardFixture.h"
#include "engine/Time.h"
#include "track/GateValue.h"
#include "track/MultiplicatorGate.h"

#include <cmath>
#include <vector>

namespace {

using cards_test::CardFixture;

class CardChoiceTest : public CardFixture {
 protected:
  // Puts a card of this type and value at place 0, as if it had been dealt.
  void DealFirst(const std::string& type, float value) {
    auto ability = std::make_shared<Ability>();
    ability->type = type;
    ability->options.push_back({"test card", value, 1});
    // The ability and its option sit in two parallel lists, so both have to be replaced at the
    // same place.
    Presenter().selectedAbilities[0] = ability;
    Presenter().selectedOptions[0] = OptionOf(ability, 0);
  }

  // The gate a card added last (the newest at its spawn point), or none.
  MultiplicatorGate* AddedGate() {
    // gateCurs is one past the spawn point used last. At zero no gate has been added since the
    // reset, and the index below would be -1.
    if (Battle().gateCurs == 0) return nullptr;
    engine::SceneObject* point = Battle().gatesSpawner[Battle().gateCurs - 1].Get();
    // Each case sets gateCurs back to zero, so gates of earlier cases can share this point; the
    // last child is the one just added.
    engine::SceneObject* newest = point->Child(point->ChildCount() - 1);
    return newest ? newest->GetComponent<MultiplicatorGate>() : nullptr;
  }
};

TEST_F(CardChoiceTest, EachAbilityChangesTheBattleAsItsCardSays) {
  struct Case {
    const char* type;
    float value;
    float boot, life, arrow;
    int coins;
    std::optional<int> gate;  // the multiplier of the gate added
  };
  const Case cases[] = {
      {"boot", 0.5f, 0.5f, 0, 0, 0, std::nullopt},
      {"life", 0.2f, 0, 0.2f, 0, 0, std::nullopt},
      {"arrow", 0.3f, 0, 0, 0.3f, 0, std::nullopt},
      {"coin", 1.5f, 0, 0, 0, 1, std::nullopt},  // cut toward zero
      {"coin", -1.5f, 0, 0, 0, -1, std::nullopt},
      {"gate", 2.9f, 0, 0, 0, 0, 2},
      {"gate", 0.5f, 0, 0, 0, 0, 0},  // below 1: a bad gate
      {"-gate", -3.0f, 0, 0, 0, 0, -3},
      {"-gate", -150.0f, 0, 0, 0, 0, -100},  // dead, as every gate from -100 down
      // Values the catalogue takes however large: their effects stop at the bounds a battle
      // can act on, and shares, which a batch bounds, add as they are.
      {"gate", 1e30f, 0, 0, 0, 0, gate_value::kLargestMultiplicator},
      {"-gate", -1e30f, 0, 0, 0, 0, -100},
      {"coin", 2147483647.0f, 0, 0, 0, 100, std::nullopt},
      {"coin", -1e30f, 0, 0, 0, -100, std::nullopt},
      {"boot", 50.0f, 9.0f, 0, 0, 0, std::nullopt},
      {"boot", -5.0f, -1.0f, 0, 0, 0, std::nullopt},
      {"life", 1.5f, 0, 1.5f, 0, 0, std::nullopt},
      {"arrow", 1e30f, 0, 0, 1e30f, 0, std::nullopt},
  };
  StartWithCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
    Battle().bonus = Bonus();
    Battle().gateCurs = 0;
    DealFirst(c.type, c.value);
    Director().checkClickedCard(0);
    Tick();
    EXPECT_FLOAT_EQ(Battle().bonus.bootSpeed, c.boot);
    EXPECT_FLOAT_EQ(Battle().bonus.NbWithonelifemore, c.life);
    EXPECT_FLOAT_EQ(Battle().bonus.NbWithoneArrowmore, c.arrow);
    EXPECT_EQ(Battle().bonus.coinMultiplicator, c.coins);
    EXPECT_FLOAT_EQ(Battle().bonus.waveSpeed, 1.0f);
    if (c.gate) {
      MultiplicatorGate* gate = AddedGate();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(gate->multiplicator, *c.gate);
      EXPECT_EQ(gate->isDeadGate, *c.gate <= -100);
      if (!gate->isDeadGate) {
        EXPECT_EQ(gate->isPos, *c.gate >= 1);
      }
    } else {
      EXPECT_EQ(Battle().gateCurs, 0);
    }
  }
}

TEST_F(CardChoiceTest, WaveCardsCompoundOnTheWavePause) {
  StartWithCatalogue();
  DealFirst("-wave", 0.5f);
  Director().checkClickedCard(0);
  EXPECT_FLOAT_EQ(Battle().bonus.waveSpeed, 0.5f);
  EXPECT_FLOAT_EQ(Director().drawFrequency, kWavePause * 0.5f);
  Director().checkClickedCard(0);
  EXPECT_FLOAT_EQ(Battle().bonus.waveSpeed, 0.25f);
  // The pause is multiplied by the compounded factor, not by the card's own value: 100 * 0.5 = 50
  // after the first card, then 50 * 0.25 = 12.5 after the second, an eighth of the start.
  EXPECT_FLOAT_EQ(Director().drawFrequency, kWavePause * 0.125f);
}

// A wave card of any value keeps the battle going: the pause neither goes below nothing nor
// grows past a minute, and a card after an absurd one still acts on a finite product.
TEST_F(CardChoiceTest, WaveCardsPastTheBoundsLeaveAPauseFromNoneToAMinute) {
  struct Case {
    std::vector<float> values;  // picked in order
    float pause;                // the wave pause after them, from an authored 10 s
  };
  const Case cases[] = {
      {{2.0f}, 20.0f},  // a pause made longer
      {{1e30f}, 60.0f}, {{1e30f, 1e30f, 0.5f}, 60.0f}, {{0.0f}, 0.0f}, {{0.0f, 1e30f}, 0.0f},
      {{-2.0f}, 0.0f},
  };
  StartWithCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    Battle().bonus = Bonus();
    Director().drawFrequency = 10.0f;
    for (float value : c.values) {
      DealFirst("-wave", value);
      Director().checkClickedCard(0);
      EXPECT_TRUE(std::isfinite(Battle().bonus.waveSpeed));
    }
    EXPECT_FLOAT_EQ(Director().drawFrequency, c.pause);
  }
}

TEST_F(CardChoiceTest, APressThatNamesNoCardPicksTheFirst) {
  StartWithCatalogue();
  DealFirst("boot", 0.5f);
  Director().NoWaitNeeded(engine::PointerEvent{});
  EXPECT_FLOAT_EQ(Battle().bonus.bootSpeed, 0.5f);
  for (int card = 0; card < kCards; ++card) {
    EXPECT_FALSE(TriggerEnabled(Card(card)));
    // The picked card stays still while the other two play their animation.
    EXPECT_EQ(Card(card).GetComponent<engine::AnimationPlayer>()->IsEnabled(), card != 0);
  }
}

// Neither can happen with a catalogue the reader accepts; if it did, the battle must not stay
// frozen behind the cards.
TEST_F(CardChoiceTest, APressWithNothingToApplyStillEndsThePause) {
  for (const bool misnamedCard : {true, false}) {
    SCOPED_TRACE(misnamedCard ? "a card whose name is not its place"
                              : "a card left without an option");
    StartWithCatalogue();
    const Bonus before = Battle().bonus;
    if (misnamedCard) {
      // Cards are named "0", "1" and "2" after their places, and the press finds its card by that
      // name.
      Card(1).name = "first";
      engine::PointerEvent event;
      event.pressed = Card(1);
      Director().NoWaitNeeded(event);
    } else {
      Presenter().selectedOptions[2] = nullptr;
      Director().checkClickedCard(2);
    }
    // The usual two real seconds after a press must be enough here too, with no effect applied.
    Tick(static_cast<int>(FramesIn(2.0)));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(Director().haveToWait);
    EXPECT_EQ(Battle().bonus.bootSpeed, before.bootSpeed);
    EXPECT_EQ(Battle().gateCurs, 0);
  }
}

}  // namespace
