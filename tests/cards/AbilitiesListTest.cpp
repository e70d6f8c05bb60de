#include "cards/AbilitiesList.h"
#include "cards/CatalogueRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One ability of `type` with the options written in `options`, for a catalogue's list.
std::string AbilityText(const std::string& type, const std::string& options) {
  return R"({"type": ")" + type + R"(", "gameObjectId": "a", "backgroundId": "b", "options": [)" +
         options + "]}";
}

std::string OptionText(const std::string& value, const std::string& star) {
  return R"({"description": "d", "value": )" + value + R"(, "star": )" + star + "}";
}

// Three abilities a deal can use, before whatever a test adds.
std::string CatalogueText(const std::string& more = "") {
  const std::string options = OptionText("2", "1") + "," + OptionText("3", "4");
  return R"({"abilities": [)" + AbilityText("gate", options) + "," + AbilityText("boot", options) +
         "," + AbilityText("life", options) + (more.empty() ? "" : "," + more) + "]}";
}

std::string Repeated(const std::string& item, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + item;
  return list;
}

struct Read {
  AbilitiesList list;
  std::string error;
  std::vector<std::string> leftOut;
};

Read Parse(const std::string& text) {
  Read read;
  read.list = AbilitiesList::Parse(text, read.error, read.leftOut);
  return read;
}

TEST(AbilitiesListTest, ReadsEveryFieldInFileOrderAndIgnoresUnknownKeys) {
  const Read read = Parse(R"({"version": 3, "abilities": [
    {"type": "gate", "gameObjectId": "icons/gate", "backgroundId": "backs/gate", "rarity": 1,
     "options": [{"description": "+1 gate x2", "value": 2, "star": 1, "note": "x"},
                 {"description": "+1 gate x5", "value": 5.0, "star": 4}]},
    {"type": "-wave", "gameObjectId": "icons/wave", "backgroundId": "backs/bad", "options": [
      {"description": "waves", "value": 0.5, "star": 0}]}
  ]})");
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.leftOut.empty());
  ASSERT_EQ(read.list.abilities.size(), 2u);
  const Ability& gate = *read.list.abilities[0];
  EXPECT_EQ(gate.type, "gate");
  EXPECT_EQ(gate.gameObjectId, "icons/gate");
  EXPECT_EQ(gate.backgroundId, "backs/gate");
  ASSERT_EQ(gate.options.size(), 2u);
  EXPECT_EQ(gate.options[0].description, "+1 gate x2");
  EXPECT_FLOAT_EQ(gate.options[1].value, 5.0f);
  EXPECT_EQ(gate.options[1].star, 4);
  EXPECT_EQ(read.list.abilities[1]->type, "-wave");
  EXPECT_EQ(OptionOf(read.list.abilities[0], 1)->description, "+1 gate x5");
}

TEST(AbilitiesListTest, TextThatIsNoCatalogueAtAllIsRefused) {
  const std::pair<std::string, const char*> cases[] = {
      {"{\"abilities\": [", "is not valid JSON"},
      {"[1, 2]", "has no \"abilities\" list"},
      {"{\"abilities\": {}}", "has no \"abilities\" list"},
      {R"({"abilities": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
       "is nested deeper than 64 levels"},
  };
  for (const auto& [text, error] : cases) {
    const Read read = Parse(text);
    EXPECT_TRUE(read.list.abilities.empty()) << text.substr(0, 40);
    EXPECT_EQ(read.error.rfind(error, 0), 0u) << read.error;
  }
}

// Only what no card could act on is left out, the option alone where the option is at fault,
// and each leaves one line that names its place in the file.
TEST(AbilitiesListTest, WhatNoCardCanActOnIsLeftOutAloneWithALineNamingIt) {
  struct Case {
    std::string ability;    // added after three good ones
    const char* line;       // the one line it leaves; none: it is kept as it stands
    std::size_t abilities;  // kept in all
  };
  const std::string good = OptionText("2", "1") + "," + OptionText("3", "4");
  const Case cases[] = {
      {AbilityText("coin", good + "," + OptionText("2.5", "2")),
       "abilities[3] \"coin\", options[2]: value 2.5 is not a whole number, as a \"coin\" card "
       "needs; the option is left out",
       4},
      {AbilityText("gate", good + "," + OptionText("2", "6")),
       "abilities[3] \"gate\", options[2]: star 6 is outside 0 to 5; the option is left out", 4},
      {AbilityText("gate", good + "," + OptionText("2", "-1")),
       "abilities[3] \"gate\", options[2]: star -1 is outside 0 to 5; the option is left out", 4},
      {AbilityText("gate", good + "," + OptionText("2", "1.5")),
       "abilities[3] \"gate\", options[2]: star is missing or not a whole number; the option is "
       "left out",
       4},
      {AbilityText("boot", good + "," + OptionText("1e300", "2")),
       "abilities[3] \"boot\", options[2]: value is too large a number; the option is left out", 4},
      {AbilityText("boot", good + R"(, {"description": "d", "value": "2", "star": 1})"),
       "abilities[3] \"boot\", options[2]: value is missing or not a number; the option is left "
       "out",
       4},
      {AbilityText("boot", good + R"(, {"value": 2, "star": 1})"),
       "abilities[3] \"boot\", options[2]: description is missing or not a text; the option is "
       "left out",
       4},
      {AbilityText("boot", good + ", 7"),
       "abilities[3] \"boot\", options[2]: it is not an object; the option is left out", 4},
      {"7", "abilities[3]: it is not an object; the ability is left out", 3},
      {R"({"gameObjectId": "a", "backgroundId": "b", "options": []})",
       "abilities[3]: type is missing or not a text; the ability is left out", 3},
      {R"({"type": "gate", "gameObjectId": "a", "backgroundId": "b"})",
       "abilities[3] \"gate\": options is missing or not a list; the ability is left out", 3},
      {AbilityText("jump", good),
       "abilities[3] \"jump\": the type \"jump\" is unknown (gate, arrow, boot, coin, life, "
       "surprise, -wave, -gate); the ability is left out",
       3},
      {AbilityText("surprise", ""),
       "abilities[3] \"surprise\": it has no option; the ability is "
       "left out",
       3},
      {AbilityText("life", OptionText("1", "4")),
       "abilities[3] \"life\": it has no option of 0 to 3 stars, which the first two cards of a "
       "deal take; the ability is left out",
       3},
      {AbilityText("life", OptionText("1", "3")),
       "abilities[3] \"life\": it has no option of 4 or 5 stars, which the third card of a deal "
       "takes; the ability is left out",
       3},
      {AbilityText("surprise", OptionText("0", "5")),
       "abilities[3] \"surprise\": it has no option of 0 to 3 stars, which the first two cards "
       "of a deal take; the ability is left out",
       3},
      {AbilityText("-gate", OptionText("-3", "1")), nullptr, 4},
      {AbilityText("surprise", OptionText("0", "2")), nullptr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ability);
    const Read read = Parse(CatalogueText(c.ability));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.list.abilities.size(), c.abilities);
    if (c.line == nullptr) {
      EXPECT_TRUE(read.leftOut.empty()) << read.leftOut.front();
      continue;
    }
    // An option left out can take its ability's last option of a needed rank with it.
    ASSERT_FALSE(read.leftOut.empty());
    EXPECT_EQ(read.leftOut.front(), c.line);
    if (c.abilities == 4) {
      EXPECT_EQ(read.leftOut.size(), 1u);
      EXPECT_EQ(read.list.abilities[3]->options.size(), 2u) << "the good options stay";
    }
  }
}

// Past the longest lists read, the first entries are kept and the rest said in one line.
TEST(AbilitiesListTest, ListsPastTheirLongestKeepTheirFirstEntries) {
  const std::string option = OptionText("2", "1") + "," + OptionText("3", "4");
  const std::string gate = AbilityText("gate", option);
  const Read many = Parse(R"({"abilities": [)" + Repeated(gate, 2100) + "]}");
  EXPECT_EQ(many.error, "");
  EXPECT_EQ(many.list.abilities.size(), 2000u);
  EXPECT_EQ(many.leftOut,
            std::vector<std::string>{
                "\"abilities\" has 2100 entries; the first 2000 are read and the rest left out"});

  const Read long_ = Parse(CatalogueText(AbilityText("boot", Repeated(option, 1001))));
  EXPECT_EQ(long_.list.abilities.size(), 4u);
  EXPECT_EQ(long_.list.abilities[3]->options.size(), 2000u);
  EXPECT_EQ(long_.leftOut, std::vector<std::string>{"abilities[3] \"boot\".options has 2002 "
                                                    "entries; the first 2000 are read and the "
                                                    "rest left out"});
}

// Values the rules give a meaning are kept, however far they go: a dead gate from -100 down, a
// wave card that lengthens the pause, shares above the whole army, the largest coin card.
TEST(CatalogueRulesTest, EveryFiniteValueIsKeptWhereTheTypeTakesAnyAndWholeOnesWhereItCounts) {
  struct Case {
    const char* type;
    float value;
    bool kept;
  };
  const Case cases[] = {
      {"-gate", -150.0f, true},
      {"gate", -1e30f, true},
      {"gate", 2147483647.0f, true},
      {"coin", 2147483647.0f, true},
      {"-wave", 1e30f, true},
      {"-wave", 0.0f, true},
      {"-wave", 2.0f, true},
      {"arrow", 3.0f, true},
      {"life", -0.5f, true},
      {"boot", 1e20f, true},
      {"boot", -1.0f, true},
      {"gate", 2.5f, false},
      {"-gate", -0.5f, false},
      {"coin", 1.5f, false},
      {"boot", 0.25f, true},
      {"life", std::numeric_limits<float>::infinity(), false},
      {"-wave", std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
    EXPECT_EQ(OptionProblem(c.type, {"card", c.value, 2}).empty(), c.kept);
  }
}

}  // namespace
