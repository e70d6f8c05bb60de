#include "cards/AbilitiesList.h"
#include "cards/CatalogueRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AbilitiesListTest, ReadsEveryFieldInFileOrderAndIgnoresUnknownKeys) {
  std::string error;
  const AbilitiesList list = AbilitiesList::Parse(R"({"version": 3, "abilities": [
    {"type": "gate", "gameObjectId": "icons/gate", "backgroundId": "backs/gate", "rarity": 1,
     "options": [{"description": "+1 gate x2", "value": 2, "star": 1, "note": "x"},
                 {"description": "+1 gate x5", "value": 5.0, "star": 4}]},
    {"type": "boot", "gameObjectId": "icons/boot", "backgroundId": "backs/boot", "options": []}
  ]})",
                                                  error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(list.abilities.size(), 2u);
  const Ability& gate = *list.abilities[0];
  EXPECT_EQ(gate.type, "gate");
  EXPECT_EQ(gate.gameObjectId, "icons/gate");
  EXPECT_EQ(gate.backgroundId, "backs/gate");
  ASSERT_EQ(gate.options.size(), 2u);
  EXPECT_EQ(gate.options[0].description, "+1 gate x2");
  EXPECT_FLOAT_EQ(gate.options[1].value, 5.0f);
  EXPECT_EQ(gate.options[1].star, 4);
  EXPECT_EQ(list.abilities[1]->type, "boot");
  EXPECT_EQ(OptionOf(list.abilities[0], 1)->description, "+1 gate x5");
}

TEST(AbilitiesListTest, TextThatIsNotACatalogueSaysWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{\"abilities\": [", "is not valid JSON"},
      {"[1, 2]", "has no \"abilities\" list"},
      {"{\"abilities\": {}}", "has no \"abilities\" list"},
      {R"({"abilities": [7]})", "abilities[0] is not an object"},
      {R"({"abilities": [{"gameObjectId": "a", "backgroundId": "b", "options": []}]})",
       "abilities[0].type is missing or not a text"},
      {R"({"abilities": [{"type": "gate", "gameObjectId": "a", "backgroundId": "b"}]})",
       "abilities[0].options is missing or not a list"},
      {R"({"abilities": [{"type": "gate", "gameObjectId": "a", "backgroundId": "b", "options": [
         {"description": "d", "value": "2", "star": 1}]}]})",
       "abilities[0].options[0].value is missing or not a number"},
      {R"({"abilities": [{"type": "gate", "gameObjectId": "a", "backgroundId": "b", "options": [
         {"description": "d", "value": 2, "star": 1.5}]}]})",
       "abilities[0].options[0].star is missing or not a whole number"},
      {R"({"abilities": [{"type": "gate", "gameObjectId": "a", "backgroundId": "b", "options": [
         {"description": "d", "value": 2, "star": 1e12}]}]})",
       "abilities[0].options[0].star is missing or not a whole number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(AbilitiesList::Parse(c.text, error).abilities.empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A catalogue with one ability per line: "type star star ...", values 2.
std::vector<AbilityHandle> Catalogue(
    std::initializer_list<std::pair<const char*, std::vector<int>>> abilities, float value = 2.0f) {
  std::vector<AbilityHandle> catalogue;
  for (const auto& [type, stars] : abilities) {
    auto ability = std::make_shared<Ability>();
    ability->type = type;
    for (int star : stars) ability->options.push_back({"card", value, star});
    catalogue.push_back(ability);
  }
  return catalogue;
}

TEST(CatalogueRulesTest, NamesTheFirstRuleTheCatalogueBreaks) {
  struct Case {
    std::vector<AbilityHandle> catalogue;
    std::string broken;  // "" when the card flow can deal from it
  };
  const Case cases[] = {
      {Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"surprise", {5, 2}}, {"-wave", {2}}}), ""},
      {Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"surprise", {5}}}),
       "ability \"surprise\" has no option of 0 to 3 stars"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"-wave", {2}}}),
       "it needs at least three abilities whose type does not begin with \"-\", and has 2"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"jump", {1, 4}}}),
       "ability \"jump\" has an unknown type (gate, arrow, boot, coin, life, surprise, -wave, "
       "-gate)"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {4, 5}}, {"life", {1, 4}}}),
       "ability \"boot\" has no option of 0 to 3 stars"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {1, 6}}, {"life", {1, 4}}}),
       "ability \"boot\" has no option of 4 or 5 stars"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {1, 5}}, {"surprise", {}}}),
       "ability \"surprise\" has no option"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {1, 5}}, {"life", {1, 4}}, {"-gate", {6, -1}}}),
       "ability \"-gate\" has no option of 0 to 5 stars"},
      {Catalogue({{"gate", {1, 4}}, {"boot", {1, 5}}, {"coin", {1, 4}}}, 2.5f),
       "ability \"gate\" has an option whose value is not a whole number"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstBrokenRule(c.catalogue), c.broken);
}

}  // namespace
