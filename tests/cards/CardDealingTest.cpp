#include "cards/CardFixture.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cards_test::CardFixture;

// Only two abilities besides "surprise" can be dealt, so every deal shows the surprise card.
const char* const kSurpriseAlwaysDealt = R"({"abilities": [
  {"type": "gate", "gameObjectId": "icons/gate", "backgroundId": "backs/gate", "options": [
    {"description": "gate 2", "value": 2, "star": 2}, {"description": "gate 4", "value": 4, "star": 4}]},
  {"type": "boot", "gameObjectId": "icons/boot", "backgroundId": "backs/boot", "options": [
    {"description": "boot 1", "value": 0.5, "star": 1}, {"description": "boot 5", "value": 1, "star": 5}]},
  {"type": "surprise", "gameObjectId": "icons/surprise", "backgroundId": "backs/surprise", "options": [
    {"description": "surprise", "value": 0, "star": 3}]},
  {"type": "-wave", "gameObjectId": "icons/-wave", "backgroundId": "backs/bad", "options": [
    {"description": "waves", "value": 0.5, "star": 1}]},
  {"type": "-gate", "gameObjectId": "icons/-gate", "backgroundId": "backs/bad", "options": [
    {"description": "bad gate", "value": -3, "star": 2}]}
]})";

class CardDealingTest : public CardFixture {
 protected:
  // Everything a pick can change in the battle, written out so that a test can see whether it
  // has changed.
  std::string PickedEffects() {
    // Before any pick this reads "0 0 0 1 0 0 100"; a boot card of 0.5 makes it "0.5 0 0 1 0 0
    // 100".
    const Bonus& b = Battle().bonus;
    std::ostringstream text;
    text << b.bootSpeed << " " << b.NbWithonelifemore << " " << b.NbWithoneArrowmore << " "
         << b.waveSpeed << " " << b.coinMultiplicator << " " << Battle().gateCurs << " "
         << Director().drawFrequency;
    return text.str();
  }

  int CardSoundsPlayed() {
    int played = 0;
    for (const auto& sound : Game().GetAudio().Played()) {
      for (int i = 0; i < kCards; ++i) {
        // Matches on the card's own sound source, so sounds from the rest of the battle are not
        // counted.
        if (sound.source == Card(i).GetComponent<engine::SoundSource>()->GetHandle()) ++played;
      }
    }
    return played;
  }

  // Also gives 0 when no surprise card was dealt, since CardOfType then returns -1.
  int NotSurprise() { return CardOfType("surprise") == 0 ? 1 : 0; }
};

TEST_F(CardDealingTest, DealsLowRanksFirstAndAHighRankOrTheSurpriseCardThird) {
  StartWithCatalogue();
  std::set<std::string> seenThird;
  std::set<int> seenLowStars;
  // The deal is random, so it is repeated until every outcome that the sets below expect has had
  // ample chance to appear.
  for (int deal = 0; deal < 200; ++deal) {
    // The routine deals before its first wait, so the cards can be read right after it is started,
    // without a frame in between.
    Director().StartRoutine(Director().RogueCards());
    ASSERT_EQ(Presenter().selectedAbilities.size(), 3u);
    std::set<std::string> types;
    for (int card = 0; card < kCards; ++card) {
      const std::string type = Type(card);
      types.insert(type);
      EXPECT_NE(type.front(), '-') << "a bad card is never dealt";
      EXPECT_EQ(
          Card(card).Child(ReplaceTemplates::kDescription)->GetComponent<engine::TextLabel>()->text,
          Option(card).description);
      EXPECT_EQ(StarsShown(Card(card), ReplaceTemplates::kStars), Option(card).star);
      EXPECT_TRUE(TriggerEnabled(Card(card)));
    }
    EXPECT_EQ(types.size(), 3u) << "three different abilities";
    for (int card = 0; card < 2; ++card) {
      // This holds for a surprise card as well: in one of the first two places it must use its
      // 2-star option, although the 5-star one is listed first.
      EXPECT_GE(Option(card).star, 0);
      EXPECT_LE(Option(card).star, 3);
      seenLowStars.insert(Option(card).star);
    }
    seenThird.insert(Type(2));
    if (Type(2) == "surprise") {
      EXPECT_EQ(Option(2).description, "surprise 5") << "its first option, whatever its stars";
    } else {
      EXPECT_GE(Option(2).star, 4);
      EXPECT_LE(Option(2).star, 5);
    }
    // Still three after many deals, so icons of earlier deals must not pile up.
    EXPECT_EQ(Presenter().icons.size(), 3u);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    Director().backToGame();
    Tick();
  }
  // These are the catalogue's types without a leading "-", so any of them can come third.
  EXPECT_EQ(seenThird, (std::set<std::string>{"gate", "boot", "life", "surprise"}));
  EXPECT_TRUE(seenLowStars.count(3)) << "three stars can be a first or second card";
}

TEST_F(CardDealingTest, TheBattleStandsStillFromTheDealUntilTwoRealSecondsAfterThePick) {
  StartWithCatalogue();
  EXPECT_TRUE(Director().haveToWait);
  EXPECT_TRUE(ScreenShown());
  EXPECT_FALSE(ControlsPanel().ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  const double frozenAt = Now();
  Tick(static_cast<int>(FramesIn(5.0)));  // the player takes their time
  EXPECT_EQ(Now(), frozenAt);

  const int picked = NotSurprise();
  const long pick = Tap(picked);
  EXPECT_EQ(CardSoundsPlayed(), 1);
  for (int card = 0; card < kCards; ++card) {
    EXPECT_FALSE(TriggerEnabled(Card(card)));
    EXPECT_EQ(Card(card).GetComponent<engine::AnimationPlayer>()->IsEnabled(), card != picked);
  }
  Tap((picked + 1) % kCards);
  EXPECT_EQ(CardSoundsPlayed(), 1) << "one pick per pause";

  const long resume = pick + FramesIn(2.0);
  TickTo(resume - 1);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  EXPECT_TRUE(ScreenShown());
  TickTo(resume);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(ScreenShown());
  EXPECT_TRUE(ControlsPanel().ActiveSelf());
  EXPECT_FALSE(Director().haveToWait);
  EXPECT_EQ(Now(), frozenAt);

  // The dealing routine, and with it the first wave, waits two more game seconds.
  TickTo(resume + FramesIn(2.0) - 1);
  EXPECT_EQ(Director().wave, 0);
  Tick();
  EXPECT_EQ(Director().wave, 1);
}

TEST_F(CardDealingTest, ASurpriseCardTurnsIntoAnotherAbilityThatAppliesTwoSecondsLater) {
  StartWithCatalogue(kSurpriseAlwaysDealt);
  const int surprise = CardOfType("surprise");
  ASSERT_GE(surprise, 0);
  const std::string before = PickedEffects();

  const long pick = Tap(surprise);
  EXPECT_NE(Type(surprise), "surprise");
  EXPECT_GE(Option(surprise).star, 0);
  EXPECT_LE(Option(surprise).star, 5);
  EXPECT_FALSE(Card(surprise).GetComponent<engine::AnimationPlayer>()->IsEnabled());

  TickTo(pick + FramesIn(1.0));
  EXPECT_EQ(CardAngle(surprise), 90.0f) << "edge-on, showing the new ability";
  for (int card = 0; card < kCards; ++card) {
    EXPECT_EQ(IconHolder(card).ChildCount(), card == surprise ? 2u : 1u);
  }
  const bool negative = Type(surprise).front() == '-';
  EXPECT_EQ(StarsShown(Card(surprise),
                       negative ? ReplaceTemplates::kNegativeStars : ReplaceTemplates::kStars),
            Option(surprise).star);

  TickTo(pick + FramesIn(2.0) - 1);
  EXPECT_EQ(PickedEffects(), before);
  Tick();
  EXPECT_EQ(CardAngle(surprise), 0.0f);
  EXPECT_NE(PickedEffects(), before) << Type(surprise) << " was applied";
  EXPECT_EQ(engine::Time::Scale(), 0.0f);

  TickTo(pick + FramesIn(4.0) - 1);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  Tick();
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(Director().haveToWait);
}

TEST_F(CardDealingTest, BackToGameLeavesEveryCardInItsFirstPoseWithoutIcons) {
  StartWithCatalogue();
  const long pick = Tap(NotSurprise());
  TickTo(pick + FramesIn(1.0));
  for (int card = 0; card < kCards; ++card) {
    if (card != NotSurprise()) {
      EXPECT_LT(Card(card).GetComponent<engine::UIRect>()->position.y, 0.0f) << "it sank";
    }
  }
  TickTo(pick + FramesIn(2.0));
  ASSERT_EQ(engine::Time::Scale(), 1.0f);
  for (int card = 0; card < kCards; ++card) {
    EXPECT_EQ(Card(card).GetComponent<engine::UIRect>()->position, glm::vec2(0.0f));
    EXPECT_FALSE(Card(card).GetComponent<engine::AnimationPlayer>()->IsEnabled());
    EXPECT_EQ(IconHolder(card).ChildCount(), 1u);
  }
}

TEST_F(CardDealingTest, WhileTheCatalogueIsFetchedTheScreenIsOpenAndTheBattleRuns) {
  // As a URL the folder is fetched, and the catalogue arrives a frame later; as a plain path it is
  // there when the battle starts. StartWithCatalogue keeps a folder that is already set.
  shippedDataFolder = "file://" + (DataDir() / "shipped").string();
  StartWithCatalogue();
  EXPECT_TRUE(ScreenShown());
  // The screen is open but its content stays hidden, so no undealt cards are seen.
  EXPECT_FALSE(Presenter().content->ActiveSelf());
  EXPECT_TRUE(Presenter().selectedAbilities.empty());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  Tick();
  EXPECT_EQ(Presenter().selectedAbilities.size(), 3u);
  EXPECT_TRUE(Presenter().content->ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
}

// Every option at the far end of what its type means is dealt as it stands; only the options no
// card could act on are left out, each said in its own line, and the rest of the catalogue
// deals as if they had never been written.
TEST_F(CardDealingTest, AbsurdValuesAreDealtAndOnlyOptionsNoCardCanActOnAreLeftOut) {
  const std::string catalogue = R"({"abilities": [
    {"type": "gate", "gameObjectId": "icons/gate", "backgroundId": "backs/gate", "options": [
      {"description": "gate 2", "value": 2, "star": 1},
      {"description": "gate huge", "value": 2147483647, "star": 4},
      {"description": "gate split", "value": 2.5, "star": 2},
      {"description": "gate six", "value": 3, "star": 6}]},
    {"type": "coin", "gameObjectId": "icons/coin", "backgroundId": "backs/coin", "options": [
      {"description": "coin 2", "value": 2, "star": 2},
      {"description": "coin huge", "value": 2147483647, "star": 5},
      {"description": "coin beyond", "value": 1e39, "star": 5}]},
    {"type": "boot", "gameObjectId": "icons/boot", "backgroundId": "backs/boot", "options": [
      {"description": "boot 50", "value": 50, "star": 0},
      {"description": "boot back", "value": -3, "star": 4},
      {"description": "boot low", "value": 1, "star": -1}]},
    {"type": "arrow", "gameObjectId": "icons/arrow", "backgroundId": "backs/arrow", "options": [
      {"description": "arrow 3", "value": 3, "star": 3}, {"description": "arrow 1e30", "value": 1e30, "star": 5}]},
    {"type": "life", "gameObjectId": "icons/life", "backgroundId": "backs/life", "options": [
      {"description": "life 2", "value": 2, "star": 1}, {"description": "life less", "value": -0.5, "star": 4},
      {"description": "life half star", "value": 1, "star": 4.5}]},
    {"type": "-wave", "gameObjectId": "icons/-wave", "backgroundId": "backs/bad", "options": [
      {"description": "waves long", "value": 1e30, "star": 1}, {"description": "waves none", "value": 0, "star": 2},
      {"description": "waves 3", "value": 3, "star": 3}]},
    {"type": "-gate", "gameObjectId": "icons/-gate", "backgroundId": "backs/bad", "options": [
      {"description": "dead", "value": -150, "star": 2}, {"description": "deader", "value": -1e30, "star": 3},
      {"description": "bad split", "value": -0.5, "star": 1}]}
  ]})";
  LogCapture log;
  StartWithCatalogue(catalogue);
  std::vector<std::string> lines;
  std::istringstream told(log.Text());
  for (std::string line; std::getline(told, line);) {
    if (line.find("ability catalogue") != std::string::npos) lines.push_back(line);
  }
  const std::vector<std::string> leftOut = {
      "abilities[0] \"gate\", options[2]: value 2.5 is not a whole number",
      "abilities[0] \"gate\", options[3]: star 6 is outside 0 to 5",
      "abilities[1] \"coin\", options[2]: value is too large a number",
      "abilities[2] \"boot\", options[2]: star -1 is outside 0 to 5",
      "abilities[4] \"life\", options[2]: star is missing or not a whole number",
      "abilities[6] \"-gate\", options[2]: value -0.5 is not a whole number",
  };
  ASSERT_EQ(lines.size(), leftOut.size()) << log.Text();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(CatalogueFile().string()), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(leftOut[i]), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("the option is left out"), std::string::npos) << lines[i];
  }

  EXPECT_FALSE(Reader().HasFailed());
  ASSERT_EQ(Reader().abilities.size(), 7u) << "every ability is kept";
  std::set<std::string> kept;
  for (const AbilityHandle& ability : Reader().abilities) {
    for (const AbilityOption& option : ability->options) kept.insert(option.description);
  }
  EXPECT_EQ(kept,
            (std::set<std::string>{"gate 2", "gate huge", "coin 2", "coin huge", "boot 50",
                                   "boot back", "arrow 3", "arrow 1e30", "life 2", "life less",
                                   "waves long", "waves none", "waves 3", "dead", "deader"}));
  EXPECT_EQ(Presenter().selectedAbilities.size(), 3u);
  for (const AbilityOptionHandle& option : Presenter().selectedOptions) {
    EXPECT_NE(option, nullptr) << "every card of the deal has an option";
  }
  EXPECT_TRUE(ScreenShown());
  EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the deal froze the battle";
}

// Whatever is wrong with the catalogue, the player is told where and why, and the battle goes
// on without cards instead of waiting behind an empty screen.
TEST_F(CardDealingTest, ABrokenCatalogueIsReportedAndTheBattleGoesOnWithoutCards) {
  struct Case {
    const char* name;
    std::optional<std::string> catalogue;  // none: no file at all
    const char* reason;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "no readable file"},
      {"not JSON", "{\"abilities\": [", "not valid JSON"},
      {"empty", R"({"abilities": []})", "at least three abilities"},
      {"two dealable", R"({"abilities": [
        {"type": "gate", "gameObjectId": "g", "backgroundId": "g", "options": [
          {"description": "a", "value": 2, "star": 1}, {"description": "b", "value": 3, "star": 4}]},
        {"type": "boot", "gameObjectId": "b", "backgroundId": "b", "options": [
          {"description": "a", "value": 1, "star": 1}, {"description": "b", "value": 2, "star": 4}]},
        {"type": "-gate", "gameObjectId": "x", "backgroundId": "x", "options": [
          {"description": "a", "value": -1, "star": 1}]}]})",
       "at least three abilities"},
      {"no high option", R"({"abilities": [
        {"type": "gate", "gameObjectId": "g", "backgroundId": "g", "options": [
          {"description": "a", "value": 2, "star": 1}, {"description": "b", "value": 3, "star": 4}]},
        {"type": "boot", "gameObjectId": "b", "backgroundId": "b", "options": [
          {"description": "a", "value": 1, "star": 1}, {"description": "b", "value": 2, "star": 4}]},
        {"type": "life", "gameObjectId": "l", "backgroundId": "l", "options": [
          {"description": "a", "value": 1, "star": 3}]}]})",
       "\"life\": it has no option of 4 or 5 stars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    StartWithCatalogue(c.catalogue);
    const std::string errors = log.Text();
    EXPECT_NE(errors.find(CatalogueFile().string()), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    EXPECT_TRUE(Reader().HasFailed());
    EXPECT_FALSE(Director().haveToWait);
    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(ControlsPanel().ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Director().wave, 1) << "the first wave follows at once";
    Tick(5);
    EXPECT_GT(Director()._line->PointCount(), 1) << "and its trace goes on";
  }
}

}  // namespace
