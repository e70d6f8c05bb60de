// The game's own catalogue on the game's own card screen.
#include "cards/AbilityReader.h"
#include "cards/CatalogueRules.h"
#include "cards/ReplaceTemplates.h"
#include "enemy/EnemyDraw.h"
#include "engine/InputScript.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"

#include <fstream>
#include <iterator>

namespace {

class CardScreenTest : public GameFixture {
 protected:
  // Looks the director up in the current world on each call, so StartScene("Battle") must have run
  // before it is used.
  EnemyDraw& Director() { return *Game().GetWorld().FindComponent<EnemyDraw>(); }
};

TEST_F(CardScreenTest, TheShippedCatalogueKeepsTheRulesAndNamesResourcesTheBattleHas) {
  std::ifstream file(std::string(LL_ASSETS_DIR) + "/data/abilities.json");
  ASSERT_TRUE(file);
  std::string error;
  // Parse gives back a list whether or not it succeeded, so the error text has to be checked
  // before the list means anything.
  const AbilitiesList list = AbilitiesList::Parse(
      std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(FirstBrokenRule(list.abilities), "");
  // One ability of each type is enough; further types in the catalogue do not fail the test.
  for (const char* type : {"gate", "arrow", "boot", "coin", "life", "surprise", "-wave", "-gate"}) {
    EXPECT_TRUE(std::any_of(list.abilities.begin(), list.abilities.end(),
                            [type](const AbilityHandle& a) { return a->type == type; }))
        << type;
  }

  // The scene starts before the look-ups below, because they ask for the sprites and templates
  // that a running battle has.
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
  // The battle stands still while the cards are up, and the scale returning to 1 is what later
  // shows that the tap was taken.
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  for (const auto& card : screen.cards) {
    EXPECT_NE(card->Child(ReplaceTemplates::kBackground)->GetComponent<engine::Image>()->sprite,
              nullptr);
    // The holder's own child and the icon of the drawn ability.
    EXPECT_EQ(card->Child(ReplaceTemplates::kIconHolder)->ChildCount(), 2u);
  }

  // The middle card, in the middle of the 540 x 960 view.
  std::string scriptError;
  // Press and release come on neighbouring frames at one point, which makes a tap and not a drag.
  auto script = engine::InputScript::Parse(
      "[{\"frame\": 3, \"down\": [270, 480]}, {\"frame\": 4, \"up\": [270, 480]}]", scriptError);
  ASSERT_TRUE(script) << scriptError;
  Game().SetInputScript(std::move(*script));
  // The test does not choose which abilities are drawn, so it allows for either kind. A surprise
  // card gets 2 + 60 * 4 = 242 frames and any other card 122; the extra two seconds leave room for
  // the two turns of a reveal.
  const bool surprise = screen.selectedAbilities[1]->type == "surprise";
  Step(2 + 60 * (surprise ? 4 : 2));
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(Director().AbilitiesScreen->ActiveSelf());
  EXPECT_FALSE(Director().haveToWait);
}

}  // namespace
