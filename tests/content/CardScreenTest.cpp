// The game's own catalogue on the game's own card screen.
#include "cards/AbilityReader.h"
#include "cards/CatalogueRules.h"
#include "cards/ReplaceTemplates.h"
#include "enemy/EnemyDraw.h"
#include "engine/InputScript.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "support/GameFixture.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class CardScreenTest : public GameFixture {
 protected:
  // Looks the director up in the current world on each call, so StartScene("Battle") must have run
  // before it is used.
  EnemyDraw& Director() { return *Game().GetWorld().FindComponent<EnemyDraw>(); }

  // Runs pointer events given as frames counted from now.
  void Play(const std::vector<std::pair<int, std::string>>& events) {
    std::string script = "[";
    for (const auto& [frame, event] : events) {
      if (script.size() > 1) script += ", ";
      script +=
          "{\"frame\": " + std::to_string(engine::Time::FrameCount() + frame) + ", " + event + "}";
    }
    std::string error;
    auto parsed = engine::InputScript::Parse(script + "]", error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
  }
};

TEST_F(CardScreenTest, TheShippedCatalogueKeepsTheRulesAndNamesResourcesTheBattleHas) {
  std::ifstream file(std::string(LL_ASSETS_DIR) + "/data/abilities.json");
  ASSERT_TRUE(file);
  std::string error;
  std::vector<std::string> leftOut;
  const AbilitiesList list = AbilitiesList::Parse(
      std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), error,
      leftOut);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(leftOut.empty()) << leftOut.front();
  EXPECT_EQ(TooFewToDeal(list.abilities), "");
  for (const char* type : {"gate", "arrow", "boot", "coin", "life", "surprise", "-wave", "-gate"}) {
    EXPECT_TRUE(std::any_of(list.abilities.begin(), list.abilities.end(),
                            [type](const AbilityHandle& a) { return a->type == type; }))
        << type;
  }

  StoredProgress().SetInt("Levels", 4);
  StartScene("Battle");
  for (const AbilityHandle& ability : list.abilities) {
    EXPECT_NE(engine::GetResources().LoadSprite(ability->backgroundId), nullptr) << ability->type;
    EXPECT_NE(engine::GetResources().LoadTemplate(ability->gameObjectId), nullptr) << ability->type;
  }
}

TEST_F(CardScreenTest, ABattleOpensWithThreeCardsAndATapOnOneResumesIt) {
  StoredProgress().SetInt("Levels", 4);
  StartScene("Battle");
  Step();
  ReplaceTemplates& screen = *Director().AbilitiesScreen->GetComponent<ReplaceTemplates>();
  ASSERT_TRUE(Director().AbilitiesScreen->ActiveInScene());
  ASSERT_EQ(screen.selectedAbilities.size(), 3u);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  for (const auto& card : screen.cards) {
    EXPECT_NE(card->Child(ReplaceTemplates::kBackground)->GetComponent<engine::Image>()->sprite,
              nullptr);
    EXPECT_EQ(card->Child(ReplaceTemplates::kIconHolder)->ChildCount(), 2u);
  }

  // The middle card, in the middle of the 540 x 960 view.
  std::string scriptError;
  auto script = engine::InputScript::Parse(
      "[{\"frame\": 3, \"down\": [270, 480]}, {\"frame\": 4, \"up\": [270, 480]}]", scriptError);
  ASSERT_TRUE(script) << scriptError;
  Game().SetInputScript(std::move(*script));
  const bool surprise = screen.selectedAbilities[1]->type == "surprise";
  Step(3 + 60 * (surprise ? 4 : 2));  // the release on frame 4 picks
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(Director().AbilitiesScreen->ActiveSelf());
  EXPECT_FALSE(Director().haveToWait);
}

// The second card pause of the second level comes while the player draws: the stroke begins on
// the track where the first card will show, is held while the cards come up and lifts over it.
TEST_F(CardScreenTest, AStrokeHeldAcrossTheCardPausePicksNoCardAndAFreshPressDoes) {
  StoredProgress().SetInt("Levels", 2);
  StartScene("Battle");
  PassTheCardPause();
  const char* const onTheFirstCard = "[105, 550]";
  Play({{1, std::string("\"down\": ") + onTheFirstCard},
        {3, "\"move\": [140, 560]"},
        {30, std::string("\"move\": ") + onTheFirstCard},
        {40, std::string("\"up\": ") + onTheFirstCard}});
  Step(5);
  ASSERT_GT(engine::Find("PlayerLine")->GetComponent<engine::PolylineRenderer>()->PointCount(), 0)
      << "the stroke did not draw on the track";
  Director().StartRoutine(Director().RogueCards());
  Step(60);
  EXPECT_TRUE(Director().haveToWait) << "the held stroke picked a card";
  ReplaceTemplates& screen = *Director().AbilitiesScreen->GetComponent<ReplaceTemplates>();
  EXPECT_TRUE(screen.cards[0]->GetComponent<engine::PointerEventTrigger>()->IsEnabled());

  // A press on the card that slides off it before lifting is no pick either.
  Play({{1, std::string("\"down\": ") + onTheFirstCard}, {3, "\"up\": [270, 900]"}});
  Step(5);
  EXPECT_TRUE(Director().haveToWait) << "a press released off the card picked it";

  Play({{1, std::string("\"down\": ") + onTheFirstCard},
        {2, std::string("\"up\": ") + onTheFirstCard}});
  Step(3);
  for (const auto& card : screen.cards) {
    EXPECT_FALSE(card->GetComponent<engine::PointerEventTrigger>()->IsEnabled());
  }
  Step(kPauseFrames);
  EXPECT_FALSE(Director().haveToWait) << "a fresh press on the card did not pick it";
}

}  // namespace
