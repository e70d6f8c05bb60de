// The executable as a player's machine or a test harness runs it: exit status, messages, the
// progress file and the dump.
#include "engine/DataFolderLock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct RunResult {
  // The exit status, or -1 if the command did not exit normally.
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not a failure; ReadJson then throws on it,
// as empty text is not JSON.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built executable as a child process and judges it by what it leaves behind. Each test
// has its own directory, so nothing is carried from one test to another, but the runs inside a
// test share it: progress stays, and output files are overwritten.
class HeadlessRun : public testing::Test {
 protected:
  // The arguments go through the shell as they are, so they must already be split and quoted for
  // it. Without the executable, the caller writes the whole command and can put another program in
  // front.
  RunResult Run(const std::string& arguments, bool withExecutable = true) {
    const std::string command = (withExecutable ? std::string(LL_EXECUTABLE) + " " : "") +
                                arguments + " >" + (dir_ / "stdout").string() + " 2>" +
                                (dir_ / "stderr").string();
    // std::system returns a wait status, not the exit status: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir_ / "stdout"),
            ReadFile(dir_ / "stderr")};
  }

  std::string DataArgs() const { return "--headless --data-dir " + (dir_ / "data").string(); }

  // Call this before Run. The unnamed stream closes at the end of its statement, so the file is
  // complete when the game starts; earlier progress is replaced.
  void StoreProgress(const std::string& json) {
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "preferences.json") << json;
  }

  nlohmann::json ReadJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(ReadFile(file));
  }

  // The pointer leads into the dump, which must outlive it. An object that is not there is
  // reported here and gives null, so callers that go on to use the result should stop on null.
  const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"]) {
      if (object["path"] == path) return &object;
    }
    ADD_FAILURE() << "no object " << path;
    return nullptr;
  }

  // Gives the fields of the first component of that type, not the component itself. Null means
  // that a failure has already been recorded, by Object or at the end of this method.
  const nlohmann::json* Component(const nlohmann::json& dump, const std::string& path,
                                  const std::string& type) {
    const nlohmann::json* object = Object(dump, path);
    if (object == nullptr) return nullptr;
    for (const auto& component : (*object)["components"]) {
      if (component["type"] == type) return &component["fields"];
    }
    ADD_FAILURE() << "no " << type << " on " << path;
    return nullptr;
  }

  std::vector<std::string> ActiveVariants(const nlohmann::json& dump) {
    std::vector<std::string> active;
    for (const auto& object : dump["objects"]) {
      const std::string path = object["path"];
      const auto variants = path.find("/Variants/");
      // "/Variants/" has 10 characters, so the variant's name starts at variants + 10, and a
      // further slash means something inside a variant.
      // "Levels/LevelGroup1/Scenery/Variants/Variant1" counts; a child of Variant1 does not.
      const bool isVariant =
          variants != std::string::npos && path.find('/', variants + 10) == std::string::npos;
      if (isVariant && object["active"] == true) {
        active.push_back(path);
      }
    }
    return active;
  }

  TempDir dir_;
};

TEST_F(HeadlessRun, AFreshPlayerStartsInTheFirstBattle) {
  // No progress is stored and no scene is named, so the game itself has to find its way to the
  // battle within three frames.
  const RunResult run = Run(DataArgs() + " --frames 3 --dump " + (dir_ / "out.json").string());
  ASSERT_EQ(run.status, 0) << run.err;

  const nlohmann::json progress = ReadJson(dir_ / "data" / "preferences.json");
  // Compared as a whole: a key too many fails just as a missing one does.
  EXPECT_EQ(progress, nlohmann::json({{"Coins", 0},
                                      {"Gems", 0},
                                      {"Levels", 1},
                                      {"NbMaxSoldiers", 10},
                                      {"Head", -1},
                                      {"Weapon", -1},
                                      {"Body", -1}}));

  const nlohmann::json dump = ReadJson(dir_ / "out.json");
  EXPECT_EQ(dump["scene"]["buildIndex"], 3);
  EXPECT_EQ(dump["timeScale"], 1.0);
  const nlohmann::json* battle = Component(dump, "GameManager", "GameManager");
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ((*battle)["baseRef"], 5);
  // Numbers in JSON compare by value, so 0 and 0.0 are equal here.
  EXPECT_EQ((*battle)["bonus"], nlohmann::json::parse(R"({"bootSpeed": 0.0,
      "NbWithonelifemore": 0.0, "NbOfgates": 0, "NbWithoneArrowmore": 0.0, "waveSpeed": 1.0,
      "coinMultiplicator": 0})"));
  EXPECT_EQ((*Object(dump, "Levels/LevelGroup1"))["active"], true);
  EXPECT_EQ((*Object(dump, "Levels/LevelGroup2"))["active"], false);
  EXPECT_TRUE(ActiveVariants(dump).empty());
}

// "-" is standard output: the same dump as in a file, on one line (the browser's console takes
// it so).
TEST_F(HeadlessRun, TheDumpGoesToStandardOutputOnOneLine) {
  ASSERT_EQ(Run(DataArgs() + " --seed 4 --frames 3 --dump " + (dir_ / "out.json").string()).status,
            0);
  std::filesystem::remove_all(dir_ / "data");
  const RunResult run = Run(DataArgs() + " --seed 4 --frames 3 --dump -");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
  EXPECT_EQ(nlohmann::json::parse(run.out), ReadJson(dir_ / "out.json"));
}

TEST_F(HeadlessRun, AReturningPlayerStaysInTheMenu) {
  // Gems is left out on purpose, to see it filled in while the stored Coins stay.
  StoreProgress(R"({"Levels": 15, "Coins": 40})");
  const RunResult run = Run(DataArgs() + " --frames 3 --dump " + (dir_ / "out.json").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json dump = ReadJson(dir_ / "out.json");
  EXPECT_EQ(dump["scene"]["name"], "Menu");
  EXPECT_EQ(dump["preferences"]["Coins"], 40);
  EXPECT_EQ(dump["preferences"]["Gems"], 0) << "missing keys get their initial values";
}

// The frame-rate label is a developer's tool: hidden unless the run asks for it. Every object's
// place on screen is in the dump, so that framing can be judged from a run.
TEST_F(HeadlessRun, TheFrameRateLabelShowsOnlyWhenAskedAndObjectsSayWhereTheyShow) {
  StoreProgress(R"({"Levels": 2})");
  for (const bool asked : {false, true}) {
    const RunResult run = Run(DataArgs() + " --scene 3 --frames 2 --dump " +
                              (dir_ / "out.json").string() + (asked ? " --show-fps" : ""));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = ReadJson(dir_ / "out.json");
    const nlohmann::json* label = Object(dump, "Canvas/FrameRate");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["active"], asked) << (asked ? "with" : "without") << " --show-fps";
  }
  const nlohmann::json dump = ReadJson(dir_ / "out.json");
  const nlohmann::json* camera = Object(dump, "Main Camera");
  // The track is one mesh with the place round it, its origin on the track's middle line.
  const nlohmann::json* trackMiddle = Object(dump, "World/Scenery");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(trackMiddle, nullptr);
  EXPECT_LT((*camera)["viewport"][2].get<double>(), 1e-3) << "the camera is at its own eye";
  const nlohmann::json& place = (*trackMiddle)["viewport"];
  EXPECT_NEAR(place[0].get<double>(), 0.5, 1e-3) << "the track runs up the middle of the view";
  EXPECT_GT(place[1].get<double>(), 0.0);
  EXPECT_LT(place[1].get<double>(), 1.0);
  EXPECT_GT(place[2].get<double>(), 0.0) << "the track is in front of the camera";
}

// A person playing is taught the card pause as its cards show; the bot's run and a scripted one
// build nothing of the hints, so that their dumps stay as they were, unless --hints asks.
TEST_F(HeadlessRun, HintsAreLeftOutOfDrivenRunsUnlessAsked) {
  std::ofstream(dir_ / "script.json") << "[]";
  const std::string script = " --input " + (dir_ / "script.json").string();
  struct Case {
    std::string options;
    bool taught;
  };
  for (const Case& run :
       {Case{"", true}, Case{" --autoplay --seed 3", false}, Case{script, false},
        Case{" --autoplay --seed 3 --hints", true}, Case{script + " --hints", true}}) {
    SCOPED_TRACE(run.options);
    std::filesystem::remove_all(dir_ / "data");
    StoreProgress(R"({"Levels": 2})");
    const RunResult result = Run(DataArgs() + " --scene 3 --frames 120 --dump " +
                                 (dir_ / "out.json").string() + run.options);
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json dump = ReadJson(dir_ / "out.json");
    EXPECT_EQ(dump["preferences"].contains("TaughtCards"), run.taught);
    const bool built = std::any_of(dump["objects"].begin(), dump["objects"].end(),
                                   [](const nlohmann::json& object) {
                                     for (const auto& component : object["components"]) {
                                       if (component["type"] == "HintSource") return true;
                                     }
                                     return object["name"] == "HintCanvas";
                                   });
    EXPECT_EQ(built, run.taught);
  }
}

TEST_F(HeadlessRun, LevelsAboveThirtyReplayTheFirstGroup) {
  StoreProgress(R"({"Levels": 31})");
  // The scene is named because a player with stored progress would otherwise stay in the menu.
  const RunResult run =
      Run(DataArgs() + " --scene 3 --frames 2 --dump " + (dir_ / "out.json").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json dump = ReadJson(dir_ / "out.json");
  EXPECT_EQ((*Object(dump, "Levels/LevelGroup1"))["active"], true);
  // Unlike a fresh player's first battle, which uses the same group, this one has a scenery
  // variant, and its baseRef is 10 instead of 5.
  EXPECT_EQ(ActiveVariants(dump),
            std::vector<std::string>{"Levels/LevelGroup1/Scenery/Variants/Variant1"});
  EXPECT_EQ((*Component(dump, "GameManager", "GameManager"))["baseRef"], 10);
}

TEST_F(HeadlessRun, ABrokenProgressFileIsMovedAsideAndTheGameStartsFresh) {
  const std::string broken[] = {"{\"Coins\": 12,", "[1, 2]"};
  for (const std::string& text : broken) {
    std::filesystem::remove_all(dir_ / "data");
    StoreProgress(text);
    const RunResult run = Run(DataArgs() + " --frames 2");
    EXPECT_EQ(run.status, 0) << text;
    EXPECT_NE(run.err.find("preferences.json"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(ReadJson(dir_ / "data" / "preferences.json")["Levels"], 1) << text;

    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data")) {
      if (entry.path().filename() != "preferences.json" && ReadFile(entry.path()) == text) {
        keptAside = true;
      }
    }
    EXPECT_TRUE(keptAside) << "the broken file is kept for the player: " << text;
  }
}

// A folder without progress plays the first level, the tutorial, exactly as a stored level 1
// does: every reader of the level plays a missing one as the same level, so the waves, the
// scenery and the bot's battle match to the last field.
TEST_F(HeadlessRun, AFreshFolderPlaysTheTutorialAsAStoredFirstLevel) {
  const std::string battle = " --scene 3 --autoplay --seed 2 --frames 900 --dump ";
  ASSERT_EQ(Run(DataArgs() + battle + (dir_ / "fresh.json").string()).status, 0);
  std::filesystem::remove_all(dir_ / "data");
  StoreProgress(R"({"Levels": 1})");
  ASSERT_EQ(Run(DataArgs() + battle + (dir_ / "stored.json").string()).status, 0);

  nlohmann::json fresh = ReadJson(dir_ / "fresh.json");
  nlohmann::json stored = ReadJson(dir_ / "stored.json");
  EXPECT_EQ(fresh["preferences"], nlohmann::json::object()) << "the battle wrote no level";
  fresh.erase("preferences");
  stored.erase("preferences");
  const nlohmann::json* enemies = Object(stored, "NinjaEnemyPoolManager/Enemy1");
  ASSERT_NE(enemies, nullptr);
  EXPECT_EQ((*enemies)["active"], true) << "the first wave has come";
  EXPECT_TRUE(fresh == stored) << "the fresh folder's battle went another way";
}

// Values a reader cannot take cost the player only those values: the level and the rest stay.
TEST_F(HeadlessRun, AProgressFileWithOddValuesKeepsTheRest) {
  StoreProgress(std::string(R"({"Levels": 7.0, "Coins": 2147483648, "Gems": true, "Head": null})") +
                '\0' + "garbage");
  const RunResult run = Run(DataArgs() + " --frames 2 --dump " + (dir_ / "out.json").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json dump = ReadJson(dir_ / "out.json");
  EXPECT_EQ(dump["scene"]["name"], "Menu") << "level 7 is no first launch";
  const nlohmann::json saved = ReadJson(dir_ / "data" / "preferences.json");
  EXPECT_EQ(saved["Levels"], 7);
  EXPECT_EQ(saved["Coins"], 2147483648) << "kept until the game writes it";
  EXPECT_EQ(saved["Gems"], true);
  const std::string said[] = {"8 bytes after its JSON object", "\"Coins\" is 2147483648",
                              "\"Gems\" is a boolean", "\"Head\" is null"};
  for (const std::string& words : said) {
    EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
  }
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;
}

// A save that fails (here the file grows past what the process may write, as on a full disk)
// is said once however often it is tried, and the run ends in failure.
TEST_F(HeadlessRun, ARunThatCouldNotSaveExitsWithStatusOne) {
  StoreProgress(R"({"Levels": 3, "Name": ")" + std::string(16384, 'x') + "\"}");
  const RunResult run =
      Run("sh -c 'trap \"\" XFSZ; ulimit -f 8; exec " + std::string(LL_EXECUTABLE) +
              " \"$@\"' game " + DataArgs() + " --frames 30",
          /*withExecutable=*/false);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("could not save preferences"), std::string::npos) << run.err;
}

TEST_F(HeadlessRun, ABadCommandLineExitsWithStatusTwoAndUsage) {
  std::ofstream(dir_ / "bad-input.json") << R"([{"frame": 1, "press": [1, 2]}])";
  // Deep enough to exhaust the stack of anything that walks it recursively.
  constexpr std::size_t kDepth = 60000;
  std::ofstream(dir_ / "deep-input.json") << R"([{"frame": 1, "down": )" << std::string(kDepth, '[')
                                          << std::string(kDepth, ']') << "}]";
  const std::pair<std::string, std::string> cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--headless --frames abc", "--frames"},
      {"--headless --frames", "--frames"},
      {"--headless --dt 0", "--dt"},
      {"--headless --seed -4", "--seed"},
      {"--headless --frames 2 --scene Nowhere", "Nowhere"},
      {"--headless --frames 2 --scene 7", "7"},
      {"--headless --input " + (dir_ / "missing.json").string(), "missing.json"},
      {"--headless --input " + (dir_ / "bad-input.json").string(), "event 1"},
      {"--headless --input " + (dir_ / "deep-input.json").string(), "nested deeper"},
  };
  for (const auto& [arguments, named] : cases) {
    const RunResult run = Run(arguments + " --data-dir " + (dir_ / "data").string());
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find(named), std::string::npos) << arguments << "\n" << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n') == 1,
              run.err.find("usage: line-legion") == std::string::npos)
        << "one line, or one line and the usage: " << run.err;
    if (run.err.find("input script") == std::string::npos) {
      EXPECT_NE(run.err.find("usage: line-legion"), std::string::npos) << arguments;
    }
  }
}

// The sanitizer build's run of this test is the one that would stop at a conversion out of range.
TEST_F(HeadlessRun, APointerMovedFarOffTheWindowPlaysOnInEveryScene) {
  StoreProgress(R"({"Levels": 2})");
  for (const char* far : {"[1e12, 300]", "[3e38, 3e38]", "[-3e38, -1e30]"}) {
    std::ofstream(dir_ / "far.json")
        << R"([{"frame": 5, "down": [270, 300]}, {"frame": 6, "move": )" << far
        << R"(}, {"frame": 7, "up": [270, 300]}])";
    for (const char* scene : {"0", "3"}) {
      const RunResult run = Run(DataArgs() + " --frames 30 --scene " + scene + " --input " +
                                (dir_ / "far.json").string());
      EXPECT_EQ(run.status, 0) << far << " in scene " << scene << ": " << run.err;
      EXPECT_EQ(run.err, "") << far << " in scene " << scene;
    }
  }
}

TEST_F(HeadlessRun, ASecondGameOnTheSameFolderSaysSoAndLeavesTheProgressAlone) {
  const std::string progress = R"({"Coins": 40, "Levels": 3})";
  StoreProgress(progress);
  std::string error;
  const auto running = engine::DataFolderLock::Claim(dir_ / "data", error);
  ASSERT_NE(running, nullptr) << error;
  const RunResult run = Run(DataArgs() + " --frames 5");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("another game is already running"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(dir_ / "data" / "preferences.json"), progress);
}

TEST_F(HeadlessRun, AFolderInTheLocksPlaceIsSaidAndTheProgressLeftAlone) {
  const std::string progress = R"({"Coins": 40, "Levels": 3})";
  StoreProgress(progress);
  std::filesystem::create_directory(dir_ / "data" / engine::LockFileName());
  const RunResult run = Run(DataArgs() + " --autoplay --frames 600");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("is a folder, not a regular file"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(dir_ / "data" / "preferences.json"), progress);
}

TEST_F(HeadlessRun, WithoutADisplayTheWindowSaysHowToRunHeadless) {
  // env has to stand before the executable, so the command is written out in full. It removes the
  // variables that would lead to a display or choose a video driver. The status is then 1, apart
  // from the 2 of a bad command line.
  const RunResult run =
      Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(LL_EXECUTABLE) +
              " --frames 2 --data-dir " + (dir_ / "data").string(),
          /*withExecutable=*/false);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(HeadlessRun, HelpPrintsUsageAndSucceeds) {
  const RunResult run = Run("--help");
  EXPECT_EQ(run.status, 0);
  // Help that was asked for goes to standard output; after an error the usage goes to standard
  // error.
  EXPECT_NE(run.out.find("--data-dir"), std::string::npos);
}

}  // namespace
