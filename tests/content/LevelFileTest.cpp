// The shipped level files must give every group routes the enemy director can fill and walk, and
// a broken file must say where it is broken instead of bringing the battle down.
#include "content/LevelFile.h"

#include "battle/GameManager.h"
#include "content/Hazards.h"

#include "engine/AssetPaths.h"
#include "engine/FileRead.h"
#include "engine/RoutePath.h"
#include "engine/SceneObject.h"
#include "track/GateValue.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>

namespace {

using content::LevelFile;

// Groups are counted from 0 in the code and from 1 in file names and traces, so index 2 is the
// third group.
constexpr int kGroups = 3;
constexpr int kRoutesPerGroup = 10;

TEST(LevelFileTest, AssetsAreFoundBesideTheBuild) {
  // The test program runs from build/tests, one folder below the copied assets.
  EXPECT_TRUE(std::filesystem::equivalent(engine::AssetsRoot(), LL_ASSETS_DIR));
}

TEST(LevelFileTest, ShippedRoutesLieAcrossTheEnemyHalf) {
  // The last level played on each group's routes up to level 40, with the scene's base count,
  // asks for the most enemies on one line.
  constexpr int kLastLevelOfGroup[kGroups] = {40, 20, 30};
  // Handed to EnemiesPerLine as the scene's base count. If the count in the scene changes, this
  // has to change with it, or the length limits below are worked out for the wrong wave.
  constexpr int kAuthoredBaseRef = 10;
  for (int group = 0; group < kGroups; ++group) {
    SCOPED_TRACE("group " + std::to_string(group + 1));
    std::string error;
    const auto layout = LevelFile::Load(LevelFile::GroupFile(group), error);
    // A failed load gives no layout, and the lines below dereference it, so the test has to stop
    // here.
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->routes.size(), kRoutesPerGroup);
    for (std::size_t i = 0; i < layout->routes.size(); ++i) {
      SCOPED_TRACE("route " + std::to_string(i + 1));
      const LevelFile::Route& route = layout->routes[i];
      // RoutePath is a component, so a bare object outside any world carries it just to have its
      // length measured.
      engine::SceneObject object("Path");
      auto& path = object.AddComponent<engine::RoutePath>();
      path.controlPoints = route;
      // The director puts a wave's enemies at whole units along the route, so a route holds
      // as many as it is long: enough for every level of the group, and not so long that a
      // first level's few enemies stand far apart.
      const int mostEnemies =
          GameManager::EnemiesPerLine(kLastLevelOfGroup[group], kAuthoredBaseRef);
      EXPECT_GE(path.Length(), static_cast<float>(mostEnemies));
      // If the most enemies were 20, a route could be from 20 to 25 units long.
      EXPECT_LE(path.Length(), static_cast<float>(mostEnemies) * 1.25f);
      // A curve stays within its control points, so these bound the whole route.
      for (const glm::vec3& point : route) {
        EXPECT_EQ(point.y, 0.0f);
        EXPECT_GE(point.x, -5.5f);
        EXPECT_LE(point.x, 5.5f);
        // The player's half ends at z = 21 in the next test, so at least 3 units lie between it
        // and the nearest point of a route.
        EXPECT_GE(point.z, 24.0f);
        // Nearer than the far end of the view, so that a wave is seen whole below the HUD.
        EXPECT_LE(point.z, 36.0f);
      }
      // A wave lines up across the track, facing the player.
      const auto [left, right] = std::minmax_element(route.begin(), route.end(),
                                                     [](auto& a, auto& b) { return a.x < b.x; });
      const auto [nearest, farthest] = std::minmax_element(
          route.begin(), route.end(), [](auto& a, auto& b) { return a.z < b.z; });
      // Compares the spread of the control points, not of the curve. Points from x -4 to 4 and z
      // 29 to 31 give 8 against 2, which passes; a route running mostly towards the player fails.
      EXPECT_GT(right->x - left->x, farthest->z - nearest->z);
    }
  }
}

// Every piece stands on the player's half, where soldiers run, and the track gets harder: the
// third group asks more of the player than the first.
TEST(LevelFileTest, ShippedVariantsFillThePlayersHalfAndGrowHarder) {
  // Places on the track are [x, z] pairs in a vec2, so at.y is the depth along the track and not a
  // height. The edges themselves count as inside.
  const auto onPlayersHalf = [](glm::vec2 at) {
    return std::abs(at.x) <= 5.5f && at.y >= 0.0f && at.y <= 21.0f;
  };
  std::vector<int> hardness;  // per group: bad gates and obstacle life
  for (int group = 0; group < kGroups; ++group) {
    SCOPED_TRACE("group " + std::to_string(group + 1));
    std::string error;
    const auto layout = LevelFile::Load(LevelFile::GroupFile(group), error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->variants.size(), 10u);
    // Summed over all ten variants of the group. A variant with gates of 2 and -100 and one
    // obstacle of life 12 adds 5 + 12 = 17.
    int hard = 0;
    for (const LevelFile::Variant& variant : layout->variants) {
      // A variant without gates fails here too, as any_of over an empty list is false.
      EXPECT_TRUE(std::any_of(variant.gates.begin(), variant.gates.end(),
                              [](const LevelFile::GatePlace& g) { return g.value >= 2; }))
          << "every track has a gate that adds soldiers";
      for (const auto& gate : variant.gates) {
        EXPECT_TRUE(onPlayersHalf(gate.at));
        // A bad gate weighs 5 however low its value is, so -100 counts the same as 0. A gate of 1
        // adds nothing.
        hard += gate.value < 1 ? 5 : 0;
      }
      for (const auto& obstacle : variant.obstacles) {
        EXPECT_TRUE(onPlayersHalf(obstacle.at));
        EXPECT_GT(obstacle.life, 0);
        hard += obstacle.life;
      }
      for (const auto& crate : variant.crates) EXPECT_TRUE(onPlayersHalf(crate));
      for (const auto& mouth : variant.pipes) {
        EXPECT_TRUE(onPlayersHalf(mouth));
        // Both the mouth and the point kPipeReach deeper must lie on the half, which keeps the
        // mouth itself at least that far short of z = 21.
        EXPECT_TRUE(onPlayersHalf(mouth + glm::vec2(0.0f, content::kPipeReach)))
            << "the pipe lets soldiers out on the player's half";
      }
    }
    hardness.push_back(hard);
  }
  // Equal totals fail as well. The ASSERTs above leave the test on failure, so there are three
  // entries whenever these lines run.
  EXPECT_LT(hardness[0], hardness[1]);
  EXPECT_LT(hardness[1], hardness[2]);
}

TEST(LevelFileTest, ReadsRoutesInOrderAndSkipsUnknownKeys) {
  TempDir dir;
  const auto file = dir / "group.json";
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Load opens it.
  std::ofstream(file) << R"({
    "routes": [
      [[-4, 0, 30], [-1.5, 0, 31], [1.5, 0, 29], [4, 0, 30]],
      [[1, 2, 3], [4, 5, 6], [7, 8, 9], [10, 11, 12], [13, 14, 15], [16, 17, 18], [19, 20, 21]]
    ],
    "weather": [{"rain": [0, 0, 6]}],
    "note": "routes cross the enemy half"
  })";
  std::string error;
  const auto layout = LevelFile::Load(file, error);
  ASSERT_TRUE(layout) << error;
  ASSERT_EQ(layout->routes.size(), 2u);
  // Exact comparison works because 1.5 and the whole numbers here have exact float values.
  EXPECT_EQ(layout->routes[0],
            (LevelFile::Route{{-4, 0, 30}, {-1.5f, 0, 31}, {1.5f, 0, 29}, {4, 0, 30}}));
  // Seven points are as good as four, while the five points in the broken files below are refused.
  ASSERT_EQ(layout->routes[1].size(), 7u);
  EXPECT_EQ(layout->routes[1][2], glm::vec3(7, 8, 9));
  EXPECT_EQ(layout->routes[1][6], glm::vec3(19, 20, 21));
}

TEST(LevelFileTest, ReadsEachVariantsTrack) {
  TempDir dir;
  const auto file = dir / "variants.json";
  // The empty "routes" list is deliberate: the key must be present, but it may hold nothing, so a
  // test of variants needs no routes.
  std::ofstream(file) << R"({"routes": [], "variants": [
    {"gates": [{"at": [-3, 9], "value": 2}, {"at": [3, 11], "value": -100}],
     "obstacles": [{"at": [0, 15], "life": 12}], "crates": [[-3.5, 14]],
     "pipes": [[-4, 4]], "clonable": [12.5]},
    {}]})";
  std::string error;
  const auto layout = LevelFile::Load(file, error);
  ASSERT_TRUE(layout) << error;
  ASSERT_EQ(layout->variants.size(), 2u);
  const LevelFile::Variant& first = layout->variants[0];
  ASSERT_EQ(first.gates.size(), 2u);
  EXPECT_EQ(first.gates[1].at, glm::vec2(3, 11));
  EXPECT_EQ(first.gates[1].value, -100);
  ASSERT_EQ(first.obstacles.size(), 1u);
  EXPECT_EQ(first.obstacles[0].life, 12);
  EXPECT_EQ(first.crates, std::vector<glm::vec2>{glm::vec2(-3.5f, 14)});
  EXPECT_EQ(first.pipes, std::vector<glm::vec2>{glm::vec2(-4, 4)});
  // A clonable volume is given by its depth alone, without the [x, z] pair that the other pieces
  // have.
  EXPECT_EQ(first.clonable, std::vector<float>{12.5f});
  EXPECT_TRUE(layout->variants[1].gates.empty()) << "every part may be left out";
}

TEST(LevelFileTest, BrokenFilesNameTheFileAndTheFirstProblem) {
  struct Case {
    // Also the name of the file written below, so it has to be unique and usable as a file name.
    const char* name;
    const char* text;  // none: the file is missing
    const char* problem;
  };
  // Messages count from 1, and entries before the broken one are counted too: the empty {} makes
  // the bad gate's variant number 2. The numbers 1e39 and 1e40 are valid JSON and fit a double,
  // but the largest float is about 3.4e38.
  const Case cases[] = {
      {"missing", nullptr, "cannot be read"},
      {"not JSON", "{\"routes\": [[[0, 0, 0],", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"a list at the top", "[]", "top level is a list"},
      {"no routes", "{\"variants\": []}", "no \"routes\""},
      {"five points",
       R"({"routes": [[[0,0,0],[1,0,0],[2,0,0],[3,0,0]], [[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0]]]})",
       "route 2 has 5 points"},
      {"two numbers", R"({"routes": [[[0,0,0],[1,0,0],[2,0],[3,0,0]]]})",
       "route 1, point 3 has 2 values"},
      {"a string for a number", R"({"routes": [[[0,0,0],[1,0,0],[2,0,0],[3,"0",0]]]})",
       "route 1, point 4: y is a string"},
      {"a point that is not a list", R"({"routes": [[[0,0,0],{"x":1},[2,0,0],[3,0,0]]]})",
       "route 1, point 2 is an object"},
      {"too large for a float", R"({"routes": [[[0,0,0],[1,0,0],[2,0,1e39],[3,0,0]]]})",
       "route 1, point 3: z is too large"},
      {"variants not a list", R"({"routes": [], "variants": {}})",
       "\"variants\" is an object, not a list"},
      {"a gate without a value", R"({"routes": [], "variants": [{}, {"gates": [{"at": [1, 9]}]}]})",
       "variant 2, gate 1 has no \"value\""},
      {"a gate value with a fraction",
       R"({"routes": [], "variants": [{"gates": [{"at": [1, 9], "value": 2.5}]}]})",
       "variant 1, gate 1: value is not a whole number"},
      {"an obstacle placed in 3D",
       R"({"routes": [], "variants": [{"obstacles": [{"at": [1, 0, 9], "life": 3}]}]})",
       "variant 1, obstacle 1: at is not [x, z]"},
      {"a pipe given as an object",
       R"({"routes": [], "variants": [{"pipes": [{"mouth": [0, 4]}]}]})",
       "variant 1, pipe 1 is not [x, z]"},
      {"a crate far away", R"({"routes": [], "variants": [{"crates": [[0, 1e40]]}]})",
       "variant 1, crate 1: z is too large"},
      {"a clonable depth as text", R"({"routes": [], "variants": [{"clonable": ["12"]}]})",
       "variant 1, clonable volume 1 is a string"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / (std::string(c.name) + ".json");
    if (c.text != nullptr) std::ofstream(file) << c.text;
    // Declared anew for each case, so a message left by the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(LevelFile::Load(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // A message of one line stays one line in the log, which the missing group's test counts on.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A gate takes any whole value: past the largest multiplier it copies as the largest does, and
// from -100 down it is dead. Only an obstacle's life, kept as a count, has to fit one.
TEST(LevelFileTest, GateValuesAreHeldAtTheGatesBoundsAndOnlyOddNumbersAreRefused) {
  const auto variant = [](const std::string& gateValue, const std::string& life = "3") {
    return R"({"routes": [], "variants": [{"gates": [{"at": [0, 9], "value": )" + gateValue +
           R"(}], "obstacles": [{"at": [0, 15], "life": )" + life + "}]}]}";
  };
  const std::pair<const char*, int> held[] = {
      {"2147483647", gate_value::kLargestMultiplicator},
      {"1e30", gate_value::kLargestMultiplicator},
      {"100", 100},
      {"3", 3},
      {"-5", -5},
      {"-100", gate_value::kDeadAtOrBelow},
      {"-150", gate_value::kDeadAtOrBelow},
      {"-2147483648", gate_value::kDeadAtOrBelow},
      {"-1e300", gate_value::kDeadAtOrBelow},
  };
  for (const auto& [value, expected] : held) {
    SCOPED_TRACE(value);
    std::string problem;
    const auto layout = LevelFile::Parse(variant(value), problem);
    ASSERT_TRUE(layout) << problem;
    EXPECT_EQ(layout->variants[0].gates[0].value, expected);
  }
  const std::pair<std::string, const char*> refused[] = {
      {variant("2.5"), "variant 1, gate 1: value is not a whole number"},
      {variant("2", "-2147483649"),
       "variant 1, obstacle 1: life is outside -2147483648 to 2147483647"},
      {variant("2", "1e10"), "variant 1, obstacle 1: life is outside -2147483648 to 2147483647"},
      {variant("2", "1.5"), "variant 1, obstacle 1: life is not a whole number"},
  };
  for (const auto& [text, expected] : refused) {
    SCOPED_TRACE(text);
    std::string problem;
    EXPECT_FALSE(LevelFile::Parse(text, problem));
    EXPECT_EQ(problem, expected);
  }
  std::string problem;
  const auto lowest = LevelFile::Parse(variant("2", "-2147483648"), problem);
  ASSERT_TRUE(lowest) << problem;
  EXPECT_EQ(lowest->variants[0].obstacles[0].life, std::numeric_limits<int>::min());
}

// A list far longer than any level needs would make the battle crawl or run out of memory.
TEST(LevelFileTest, OversizedListsAndDeepNestingAreRefused) {
  // Joins copies of an item into a JSON list: "[0, 4]" taken twice gives "[[0, 4],[0, 4]]". The
  // result can be an item itself, which is how the list of 65 routes is built.
  const auto repeated = [](const std::string& item, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + item;
    return "[" + list + "]";
  };
  const std::string point = "[0,0,0]";
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // Apart from the nesting case, each entry is well formed and only the count is too high, so no
  // other problem can be reported first. The long route has 3001 = 3 * 1000 + 1 points for that
  // reason, in step with the lengths of 4 and 7 read above.
  const Case cases[] = {
      {"100,000 gates",
       R"({"routes": [], "variants": [{"gates": )" +
           repeated(R"({"at": [0, 9], "value": 2})", 100000) + "}]}",
       "variant 1, \"gates\" has 100000 entries; at most 64"},
      {"many crates", R"({"routes": [], "variants": [{"crates": )" + repeated("[0, 9]", 65) + "}]}",
       "variant 1, \"crates\" has 65 entries"},
      {"many pipes", R"({"routes": [], "variants": [{"pipes": )" + repeated("[0, 4]", 1000) + "}]}",
       "\"pipes\" has 1000 entries"},
      {"many variants", R"({"routes": [], "variants": )" + repeated("{}", 11) + "}",
       "\"variants\" has 11 entries; at most 10"},
      {"many routes", R"({"routes": )" + repeated(repeated(point, 4), 65) + "}",
       "\"routes\" has 65 entries"},
      {"a long route", R"({"routes": [)" + repeated(point, 3001) + "]}",
       "route 1 has 3001 entries"},
      {"deep nesting", R"({"routes": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
       "nested deeper than 64 levels"},
  };
  // The limit itself has to pass: 64 gates are read here, while 65 crates are refused below.
  std::string problem;
  ASSERT_TRUE(LevelFile::Parse(R"({"routes": [], "variants": [{"gates": )" +
                                   repeated(R"({"at": [0, 9], "value": 2})", 64) + "}]}",
                               problem))
      << "the longest list allowed still reads: " << problem;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one problem string. Their expected texts all differ, so a message left from
    // an earlier case would not match.
    EXPECT_FALSE(LevelFile::Parse(c.text, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
}

TEST(LevelFileTest, AMissingGroupBuildsEmptyAndSaysSoOnce) {
  // An index from 0, so the file named in the message is group42.json. Use a number that no other
  // test loads: the message comes once, and an earlier load in the same process could have used it
  // up.
  constexpr int kUnshipped = 41;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A new capture for each attempt, so the second text holds only what the second load wrote.
    LogCapture log;
    // Unlike Load, this gives a plain layout with no error to check. A battle built from a missing
    // file simply gets empty lists.
    const LevelFile layout = LevelFile::LoadGroup(kUnshipped);
    const std::string told = log.Text();
    EXPECT_TRUE(layout.routes.empty());
    if (attempt == 0) {
      EXPECT_NE(told.find("group42.json"), std::string::npos) << told;
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    } else {
      EXPECT_EQ(told, "");
    }
  }
  // A failed load must not spoil a later one of a group that exists.
  EXPECT_EQ(LevelFile::LoadGroup(0).routes.size(), kRoutesPerGroup);
}

// A replaced reader serves the level files, so that they can come from somewhere other than the
// assets folder.
class ServedFiles : public testing::Test {
 protected:
  // SetFileReader hands back the reader it replaces, which is kept for the destructor. The new one
  // captures this and reads files_, which is declared before replaced_ and so already exists when
  // the reader is installed.
  ServedFiles()
      : replaced_(engine::SetFileReader(
            [this](const std::string& path, std::string& text, std::string& error) {
              const auto found = files_.find(path);
              if (found == files_.end()) {
                // Load has to pass this text on within its own message, which the test below looks
                // for.
                error = "not served";
                return false;
              }
              text = found->second;
              return true;
            })) {}
  // Puts the old reader back in the destructor's body, while files_ is still alive. Without it,
  // later tests would read through a lambda pointing at a destroyed fixture.
  ~ServedFiles() override { engine::SetFileReader(std::move(replaced_)); }

  std::map<std::string, std::string> files_;

 private:
  engine::FileReader replaced_;
};

TEST_F(ServedFiles, ALevelFileIsReadFromTheReaderNotTheFolder) {
  // Only a key of the map; no such file has to exist on disk.
  files_["served/levels.json"] =
      R"({"routes": [[[0, 0, 30], [1, 0, 31], [2, 0, 29], [3, 0, 30]]]})";
  std::string error;
  const auto layout = LevelFile::Load("served/levels.json", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->routes.size(), 1u);

  // The tests above load this same file from the assets folder, so a fallback to the folder would
  // make the load succeed and show up here.
  EXPECT_FALSE(LevelFile::Load(LevelFile::GroupFile(0), error))
      << "a shipped file that the reader does not serve is not read from the folder";
  EXPECT_NE(error.find("not served"), std::string::npos) << error;
}

}  // namespace
