/*
 * Drives the card screen's presenter without a player: a test puts abilities on cards or asks for
 * a reveal, steps the clock, and reads the outcome back from the cards' child objects.
 * StartWithCatalogue has to come first, since it sets up the cards that everything else looks at.
 * Between them the tests cover what a card shows, which icons survive a reveal, and the angles of
 * the turn.
 */
#include "cards/CardFixture.h"
#include "engine/Engine.h"

namespace {

using cards_test::CardFixture;

class ReplaceTemplatesTest : public CardFixture {
 protected:
  // Fills both selections for the card, the ability and its only option, as a draw would leave
  // them. Nothing changes on the screen until UpdateCards is called.
  void Show(int card, const std::string& type, int stars) {
    auto ability = std::make_shared<Ability>();
    ability->type = type;
    ability->backgroundId = "backs/" + type;
    ability->gameObjectId = "icons/" + type;
    ability->options.push_back({type + " card", 1.0f, stars});
    Presenter().selectedAbilities[card] = ability;
    Presenter().selectedOptions[card] = OptionOf(ability, 0);
  }
};

TEST_F(ReplaceTemplatesTest, StarsGoOnTheRowOfTheTypeAndEarlierMarksAreCleared) {
  struct Case {
    const char* type;
    int stars;
    int positiveRow, negativeRow;
  };
  // In this order, so that each case follows one that left marks behind.
  const Case cases[] = {
      {"gate", 3, 3, 0},  {"-gate", 2, 0, 2},
      {"gate", 0, 0, 0},  {"boot", 7, 5, 0},  // a row has five marks
      {"life", -1, 0, 0},
  };
  StartWithCatalogue();
  const auto sprite = std::make_shared<engine::Sprite>();
  // Only "backs/boot" gets a sprite, so each other type in the cases has an unknown background.
  engine::GetResources().AddSprite("backs/boot", sprite);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.stars));
    Show(1, c.type, c.stars);
    Presenter().UpdateCards(false, 0);
    EXPECT_EQ(StarsShown(Card(1), ReplaceTemplates::kStars), c.positiveRow);
    EXPECT_EQ(StarsShown(Card(1), ReplaceTemplates::kNegativeStars), c.negativeRow);
    EXPECT_EQ(
        Card(1).Child(ReplaceTemplates::kDescription)->GetComponent<engine::TextLabel>()->text,
        std::string(c.type) + " card");
  }
  // The last case was "life", right after "boot" had its sprite, so this also shows that an old
  // background does not linger.
  EXPECT_EQ(Card(1).Child(ReplaceTemplates::kBackground)->GetComponent<engine::Image>()->sprite,
            nullptr)
      << "an unknown background shows none";
  Show(1, "boot", 1);
  Presenter().UpdateCards(false, 0);
  EXPECT_EQ(Card(1).Child(ReplaceTemplates::kBackground)->GetComponent<engine::Image>()->sprite,
            sprite);
}

TEST_F(ReplaceTemplatesTest, ARevealGivesOnlyItsCardANewIconAndKeepsEveryCardUnclickable) {
  StartWithCatalogue();
  for (int card = 0; card < kCards; ++card) EXPECT_EQ(IconHolder(card).ChildCount(), 2u);
  Presenter().UpdateCards(true, 1);
  Tick();
  EXPECT_EQ(Presenter().icons.size(), 1u);
  for (int card = 0; card < kCards; ++card) {
    EXPECT_EQ(IconHolder(card).ChildCount(), card == 1 ? 2u : 1u);
    EXPECT_EQ(IconHolder(card).Child(0)->name, "Frame") << "the holder's own child stays";
    EXPECT_FALSE(TriggerEnabled(Card(card)));
  }
  EXPECT_EQ(IconHolder(1).Child(1), Presenter().icons[0].Get());
}

TEST_F(ReplaceTemplatesTest, TheRevealTurnEndsExactlyEdgeOnAndExactlyFrontOnLongFrames) {
  StartWithCatalogue();
  constexpr double kLongFrame = 0.3;
  Presenter().UpdateSurpriseCard(2);
  Step(3, kLongFrame);
  // Three frames of 0.3 s make 0.9 s, and 81 degrees after that is 90 degrees a second. The fourth
  // frame would reach 108, so the turn has to be cut at 90.
  EXPECT_NEAR(CardAngle(2), 81.0f, 1e-3f);
  Step(1, kLongFrame);  // 1.2 s: the first turn is over
  EXPECT_EQ(CardAngle(2), 90.0f);
  Step(3, kLongFrame);
  // The 0.2 s by which the first turn overran is not carried over: the way back starts afresh, and
  // 90 - 81 leaves 9.
  EXPECT_NEAR(CardAngle(2), 9.0f, 1e-3f);
  Step(1, kLongFrame);
  EXPECT_EQ(CardAngle(2), 0.0f);
  EXPECT_EQ(Presenter().icons.size(), 1u) << "the reveal rebuilt the cards";
}

}  // namespace
