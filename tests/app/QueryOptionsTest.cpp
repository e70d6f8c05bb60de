#include "app/QueryOptions.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TEST(QueryOptions, BecomeTheDesktopArguments) {
  struct Case {
    std::string query;
    Arguments expected;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"seed=1&autoplay&frames=1500&dump", {"--seed=1", "--autoplay", "--frames=1500", "--dump=-"}},
      {"autoplay&hints", {"--autoplay", "--hints"}},
      {"dump=out.json", {"--dump=-"}},
      {"screenshot", {std::string("--screenshot=") + kLastFramePicture}},
      {"scene=Battle&&dt=0.02&", {"--scene=Battle", "--dt=0.02"}},
      {"scene=Level+1", {"--scene=Level 1"}},
      {"scene=a%3Db%26c", {"--scene=a=b&c"}},
      {"scene=100%25&x%2", {"--scene=100%", "--x%2"}},
      {"frames=", {"--frames="}},
  };
  for (const Case& c : cases) {
    const QueryArguments result = ArgumentsFromQuery(c.query);
    ASSERT_TRUE(result.arguments) << c.query << ": " << result.error;
    EXPECT_EQ(*result.arguments, c.expected) << c.query;
  }
}

// The browser has no files of the machine to name and always has a window. However the name is
// escaped, it is the name the command line would read that is refused.
TEST(QueryOptions, RefuseWhatHasNoMeaningInAPageInEverySpelling) {
  for (const char* query :
       {"headless", "frames=3&data-dir=/tmp", "input=script.json",
        "data-dir%3D%2Felsewhere&autoplay", "input%3D%2Fprogress%2Fpreferences.json",
        "%64ata-dir=/tmp", "head%6Cess", "seed=1&input%3d%2Fx%3Dy", "data-dir=a%3Db"}) {
    const QueryArguments result = ArgumentsFromQuery(query);
    EXPECT_FALSE(result.arguments) << query;
    EXPECT_NE(result.error.find("has no meaning in the browser"), std::string::npos) << query;
  }
}

// Unescaped once: what an escape makes is never read as an escape, a '&' or a refused name again.
TEST(QueryOptions, AreUnescapedOnce) {
  const QueryArguments result = ArgumentsFromQuery("data-dir%253D%252Fx&seed=1%26input%3D%2Fy");
  ASSERT_TRUE(result.arguments) << result.error;
  EXPECT_EQ(*result.arguments, (Arguments{"--data-dir%3D%2Fx", "--seed=1&input=/y"}));
  EXPECT_FALSE(ParseCommandLine(*result.arguments).options);
}

// A bad value goes on to the command line's own checks, which name it.
TEST(QueryOptions, BadValuesAreNamedByTheCommandLine) {
  const QueryArguments result = ArgumentsFromQuery("frames=many");
  // The conversion must succeed here, as "many" is turned down only by the parser.
  ASSERT_TRUE(result.arguments);
  const CommandLineResult parsed = ParseCommandLine(*result.arguments);
  EXPECT_FALSE(parsed.options);
  EXPECT_NE(parsed.error.find("--frames"), std::string::npos);
}

}  // namespace
