/*
 * Checks the two gates a card catalogue passes before it is dealt from. AbilitiesList::Parse turns
 * JSON text into abilities and judges form alone: field types, list sizes, nesting and number
 * range; on failure it gives an empty list and an error that names the place. FirstBrokenRule then
 * judges whether the parsed abilities can be played: known types, enough of them, options in the
 * needed star ranges and values within bounds. It returns the first broken rule as text, or an
 * empty string. A text can therefore parse well and still be refused by the rules.
 */
#include "cards/AbilitiesList.h"
#include "cards/CatalogueRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The keys "version", "rarity" and "note" are the unknown ones. The values 2 and 5.0 show that
// whole and fractional number forms both read as a value, and "boot" shows that an empty options
// list parses, although the rules refuse it later.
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
  // The cases go from the outside in: the text, the list, an ability, its options. The star 1e12
  // has no fraction, but it does not fit a 32-bit int, so it gets the same message as 1.5.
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
    // Only the start of the error is compared, which leaves room for details after it, such as
    // what the JSON parser has to say.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
  }
}

TEST(AbilitiesListTest, OversizedListsAndDeepNestingAreRefused) {
  // Joins copies of an item into a JSON list: "7" three times gives "[7,7,7]", with no comma
  // before the first.
  const auto repeated = [](const std::string& item, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + item;
    return "[" + list + "]";
  };
  const std::string option = R"({"description": "d", "value": 2, "star": 1})";
  const std::string ability =
      R"({"type": "gate", "gameObjectId": "a", "backgroundId": "b", "options": [)" + option + "]}";
  // The sizes lie both far past a limit and just past it: 100000 abilities against 64, 33 options
  // against 32. The 60000 brackets are well-formed JSON, so depth alone is what refuses them.
  // 1e300 fits a double but not the float a value is kept in, whose largest is about 3.4e38.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"abilities": )" + repeated(ability, 100000) + "}",
       "\"abilities\" has 100000 entries; at most 64 are allowed"},
      {R"({"abilities": [{"type": "gate", "gameObjectId": "a", "backgroundId": "b", "options": )" +
           repeated(option, 33) + "}]}",
       "abilities[0].options has 33 entries; at most 32 are allowed"},
      {R"({"abilities": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
       "is nested deeper than 64 levels"},
      {R"({"abilities": [{"type": "coin", "gameObjectId": "a", "backgroundId": "b", "options": [
         {"description": "d", "value": 1e300, "star": 1}]}]})",
       "abilities[0].options[0].value is too large a number"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_TRUE(AbilitiesList::Parse(text, error).abilities.empty());
    EXPECT_EQ(error, expected);
  }
  // The limit itself is allowed: exactly 64 abilities must all be read.
  std::string error;
  EXPECT_EQ(AbilitiesList::Parse(R"({"abilities": )" + repeated(ability, 64) + "}", error)
                .abilities.size(),
            64u)
      << error;
}

// A catalogue with one ability per line: "type star star ...", values 1.
std::vector<AbilityHandle> Catalogue(
    std::initializer_list<std::pair<const char*, std::vector<int>>> abilities, float value = 1.0f) {
  std::vector<AbilityHandle> catalogue;
  for (const auto& [type, stars] : abilities) {
    auto ability = std::make_shared<Ability>();
    ability->type = type;
    // Every option gets the same text and value, so the catalogues differ by type and stars alone:
    // {"gate", {1, 4}} becomes a gate with two options of value 1, one of 1 star and one of 4.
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
  // The first catalogue passes with three abilities that count, "surprise" among them, and its
  // "-gate" needs just one option of 0 to 5 stars. Stars outside that range count for nothing, so
  // "boot" with 1 and 6 has no high option. In the last case all values are 2.5, and "gate" is
  // named because it comes first in the catalogue.
  const Case cases[] = {
      {Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"surprise", {5, 2}}, {"-gate", {2}}}), ""},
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

// Card values feed counts, shares and multipliers of the battle: a huge one overflows a count
// at the first kill, or stretches the pause between waves past any battle.
TEST(CatalogueRulesTest, ValuesOutsideTheirTypesBoundsBreakTheCatalogue) {
  struct Case {
    const char* type;
    float value;
    const char* broken;  // "" when the value is within bounds
  };
  // Bounds are inclusive, as 100 for "coin", -100 for "-gate" and 1 for "life" show. As a float,
  // 2147483647 rounds up to 2147483648, one more than a 32-bit int can hold.
  const Case cases[] = {
      {"coin", 2147483647.0f, "ability \"coin\" has an option whose value is outside 0 to 100"},
      {"coin", 100.0f, ""},
      {"-wave", 1e30f, "ability \"-wave\" has an option whose value is outside 0.1 to 1"},
      {"-wave", 0.0f, "ability \"-wave\" has an option whose value is outside 0.1 to 1"},
      {"-wave", 0.5f, ""},
      {"gate", 1e6f, "ability \"gate\" has an option whose value is outside -100 to 100"},
      {"-gate", -100.0f, ""},
      {"-gate", -1e9f, "ability \"-gate\" has an option whose value is outside -100 to 100"},
      {"boot", 1e20f, "ability \"boot\" has an option whose value is outside 0 to 2"},
      {"boot", -1.0f, "ability \"boot\" has an option whose value is outside 0 to 2"},
      {"arrow", 3.0f, "ability \"arrow\" has an option whose value is outside 0 to 1"},
      {"life", -0.5f, "ability \"life\" has an option whose value is outside 0 to 1"},
      {"life", 1.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
    // These three satisfy every rule, so a complaint can come only from the ability added after
    // them. A type may appear twice: the "life" case with value 1 passes beside the "life" already
    // here.
    auto catalogue = Catalogue({{"gate", {1, 4}}, {"boot", {0, 5}}, {"life", {1, 4}}}, 1.0f);
    auto tested = std::make_shared<Ability>();
    tested->type = c.type;
    // The first option supplies the low star and a value of 1, which lies within the bounds of
    // every type tested. The second supplies the high star and the value under test, so star rules
    // cannot hide a bounds error.
    tested->options = {{"card", 1.0f, 1}, {"card", c.value, 4}};
    catalogue.push_back(tested);
    EXPECT_EQ(FirstBrokenRule(catalogue), c.broken);
  }
}

}  // namespace
