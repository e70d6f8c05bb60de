#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Brackets show where each argument starts and ends in a failure trace: {"--frames", ""} becomes
// "[--frames] [] ", so an empty value or one with spaces can be told apart.
std::string Joined(const Arguments& arguments) {
  std::string text;
  for (const auto& argument : arguments) text += "[" + argument + "] ";
  return text;
}

// The change is applied to default options, so a table row names just the fields that its
// arguments move away from the defaults.
LaunchOptions With(const std::function<void(LaunchOptions&)>& change) {
  LaunchOptions options;
  change(options);
  return options;
}

void ExpectSameOptions(const LaunchOptions& actual, const LaunchOptions& expected) {
  EXPECT_EQ(actual.headless, expected.headless);
  EXPECT_EQ(actual.frames, expected.frames);
  EXPECT_DOUBLE_EQ(actual.frameTime, expected.frameTime);
  EXPECT_EQ(actual.fixedFrameTime, expected.fixedFrameTime);
  EXPECT_EQ(actual.fastForward, expected.fastForward);
  EXPECT_EQ(actual.scene, expected.scene);
  EXPECT_EQ(actual.dataDir, expected.dataDir);
  EXPECT_EQ(actual.inputScript, expected.inputScript);
  EXPECT_EQ(actual.dumpFile, expected.dumpFile);
  EXPECT_EQ(actual.seed, expected.seed);
  EXPECT_EQ(actual.autoplay, expected.autoplay);
  EXPECT_EQ(actual.skill, expected.skill);
  EXPECT_EQ(actual.hints, expected.hints);
  EXPECT_EQ(actual.showHelp, expected.showHelp);
}

TEST(CommandLine, GoodCommandLinesGiveTheirOptions) {
  struct Case {
    Arguments arguments;
    LaunchOptions expected;
  };
  const std::vector<Case> cases = {
      {{}, LaunchOptions{}},
      {{"--headless"}, With([](auto& o) { o.headless = true; })},
      {{"--frames", "3"}, With([](auto& o) { o.frames = 3; })},
      {{"--frames=3"}, With([](auto& o) { o.frames = 3; })},
      {{"--frames", "1", "--frames=7"}, With([](auto& o) { o.frames = 7; })},
      {{"--frames", "9223372036854775807"}, With([](auto& o) { o.frames = 9223372036854775807L; })},
      {{"--dt", "0.01"}, With([](auto& o) {
         o.frameTime = 0.01;
         o.fixedFrameTime = true;
       })},
      {{"--dt=1"}, With([](auto& o) {
         o.frameTime = 1.0;
         o.fixedFrameTime = true;
       })},
      {{"--dt", "5e-3"}, With([](auto& o) {
         o.frameTime = 0.005;
         o.fixedFrameTime = true;
       })},
      {{"--dt", "0.02", "--fast-forward", "600"}, With([](auto& o) {
         o.frameTime = 0.02;
         o.fixedFrameTime = true;
         o.fastForward = 600;
       })},
      {{"--scene", "Battle"}, With([](auto& o) { o.scene = "Battle"; })},
      {{"--scene=2"}, With([](auto& o) { o.scene = "2"; })},
      {{"--scene", "Level 1"}, With([](auto& o) { o.scene = "Level 1"; })},
      {{"--scene=a=b"}, With([](auto& o) { o.scene = "a=b"; })},
      {{"--data-dir", "/tmp/ll data"}, With([](auto& o) { o.dataDir = "/tmp/ll data"; })},
      {{"--input=in.json"}, With([](auto& o) { o.inputScript = "in.json"; })},
      {{"--dump", "-"}, With([](auto& o) { o.dumpFile = "-"; })},
      {{"--seed", "0"}, With([](auto& o) { o.seed = 0u; })},
      {{"--seed=4294967295"}, With([](auto& o) { o.seed = 4294967295u; })},
      {{"--autoplay"}, With([](auto& o) { o.autoplay = true; })},
      {{"--autoplay", "--headless", "--frames", "600"}, With([](auto& o) {
         o.autoplay = true;
         o.headless = true;
         o.frames = 600;
       })},
      {{"--autoplay", "--skill", "novice"}, With([](auto& o) {
         o.autoplay = true;
         o.skill = BotSkill::novice;
       })},
      {{"--skill=expert", "--autoplay"}, With([](auto& o) {
         o.autoplay = true;
         o.skill = BotSkill::expert;
       })},
      {{"--autoplay", "--hints"}, With([](auto& o) {
         o.autoplay = true;
         o.hints = true;
       })},
      {{"--help"}, With([](auto& o) { o.showHelp = true; })},
      {{"-h"}, With([](auto& o) { o.showHelp = true; })},
      {{"--headless", "--frames", "600", "--dt", "0.02", "--scene", "Menu", "--data-dir", "d",
        "--input", "i.json", "--dump", "o.json", "--seed", "42"},
       With([](auto& o) {
         o.headless = true;
         o.frames = 600;
         o.frameTime = 0.02;
         o.fixedFrameTime = true;
         o.scene = "Menu";
         o.dataDir = "d";
         o.inputScript = "i.json";
         o.dumpFile = "o.json";
         o.seed = 42u;
       })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const auto result = ParseCommandLine(c.arguments);
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_EQ(result.error, "");
    ExpectSameOptions(*result.options, c.expected);
  }
}

TEST(CommandLine, BadCommandLinesGiveOneLineNamingTheOption) {
  struct Case {
    Arguments arguments;
    std::string mentioned;
  };
  const std::vector<Case> cases = {
      {{"--frames", "abc"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--frames", ""}, "--frames"},
      {{"--frames="}, "--frames"},
      {{"--frames", "+3"}, "--frames"},
      {{"--frames", " 3"}, "--frames"},
      {{"--frames", "3x"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--frames", "--headless"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--dt", "-1"}, "--dt"},
      {{"--dt", "1.5"}, "--dt"},
      {{"--dt", "1/60"}, "--dt"},
      {{"--dt="}, "--dt"},
      {{"--dt", " 0.01"}, "--dt"},
      {{"--dt", "+0.01"}, "--dt"},
      {{"--dt", "0x1p-6"}, "--dt"},
      {{"--dt", "0.01s"}, "--dt"},
      {{"--dt", "1e-999"}, "--dt"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "1.0"}, "--seed"},
      {{"--seed"}, "--seed"},
      {{"--scene", ""}, "--scene"},
      {{"--scene="}, "--scene"},
      {{"--data-dir="}, "--data-dir"},
      {{"--input"}, "--input"},
      {{"--dump", "--seed", "1"}, "--dump"},
      {{"--headless=yes"}, "--headless"},
      {{"--help=1"}, "--help"},
      {{"--autoplay=yes"}, "--autoplay"},
      {{"--hints=1"}, "--hints"},
      // Both would drive the one finger.
      {{"--autoplay", "--input", "i.json"}, "--input"},
      {{"--input=i.json", "--headless", "--autoplay"}, "--autoplay"},
      {{"--autoplay", "--skill", "beginner"}, "--skill"},
      {{"--autoplay", "--skill", "Novice"}, "--skill"},
      {{"--autoplay", "--skill="}, "--skill"},
      {{"--autoplay", "--skill"}, "--skill"},
      {{"--dt", "0.02", "--fast-forward", "-1"}, "--fast-forward"},
      // Undrawn frames would take next to no time each, and headless ones are all undrawn.
      {{"--fast-forward", "600"}, "--dt"},
      {{"--headless", "--dt", "0.02", "--fast-forward", "600"}, "--headless"},
      // Without the bot there is nobody to play at that skill.
      {{"--skill", "novice"}, "--autoplay"},
      {{"--fps", "30"}, "--fps"},
      {{"-x"}, "-x"},
      {{"--"}, "--"},
      {{"play"}, "play"},
      {{"-"}, "-"},
      {{"--headless", "--frames", "3", "level.json"}, "level.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.arguments));
    const auto result = ParseCommandLine(c.arguments);
    EXPECT_FALSE(result.options.has_value());
    EXPECT_NE(result.error.find(c.mentioned), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
  }
}

TEST(CommandLine, BadValueIsQuotedInTheMessage) {
  // One message is fixed word for word; the two below need only the quoted value, so their wording
  // may change.
  EXPECT_EQ(ParseCommandLine({"--frames", "abc"}).error,
            "--frames needs a whole number of frames above 0, got \"abc\"");
  EXPECT_NE(ParseCommandLine({"--dt=nan"}).error.find("\"nan\""), std::string::npos);
  EXPECT_NE(ParseCommandLine({"--seed", "-1"}).error.find("\"-1\""), std::string::npos);
}

TEST(CommandLine, UsageDescribesEveryOptionOnItsOwnLine) {
  const std::string usage = Usage();
  EXPECT_EQ(usage.rfind("usage: line-legion [options]\n", 0), 0u);
  for (const std::string option :
       {"--headless", "--frames N", "--dt S", "--scene NAME|INDEX", "--data-dir DIR",
        "--input FILE", "--dump FILE", "--seed N", "--fast-forward N", "--autoplay",
        "--skill novice|expert", "--hints", "--help"}) {
    SCOPED_TRACE(option);
    const auto at = usage.find("\n  " + option + " ");
    ASSERT_NE(at, std::string::npos);
    // A description follows the option on the same line.
    const auto lineEnd = usage.find('\n', at + 1);
    const auto line = usage.substr(at + 1, lineEnd - at - 1);
    EXPECT_NE(line.find_first_not_of(' ', 2 + option.size()), std::string::npos);
  }
}

}  // namespace
