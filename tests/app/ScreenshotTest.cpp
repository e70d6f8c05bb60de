// The game in a real window under a virtual display: the picture must show the scene and the UI
// above it. Runs where xvfb-run is installed (CI installs it), and is skipped elsewhere.
#include "support/WindowedRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::SpriteHandle Shot(const std::filesystem::path& file) {
  std::string error;
  engine::SpriteHandle picture = engine::LoadSprite(file, error);
  EXPECT_TRUE(picture) << error;
  if (picture) {
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
  }
  return picture;
}

TEST(Screenshot, TheBattleShowsItsSceneWithTheCardsAbove) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const auto shot = dir / "shot.png";
  // A battle past the first level opens with its cards over the track.
  StoreProgress(dir / "data", R"({"Levels": 4})");
  ASSERT_EQ(RunInWindow("--frames 120 --data-dir " + (dir / "data").string() + " --screenshot " +
                            shot.string(),
                        "", dir / "log"),
            0)
      << ReadText(dir / "log");

  const engine::SpriteHandle picture = Shot(shot);
  ASSERT_TRUE(picture);
  const glm::vec3 whole = MeanColour(*picture, 0, 0, 540, 960);
  const glm::vec3 topLeft = MeanColour(*picture, 0, 0, 40, 40);
  EXPECT_GT(Difference(whole, topLeft) + Difference(whole, MeanColour(*picture, 250, 450, 40, 40)),
            20.0f)
      << "the picture is one flat colour";

  // The middle card stands out from the dimmed track around it.
  const glm::vec3 card = MeanColour(*picture, 240, 420, 60, 60);
  const glm::vec3 track = MeanColour(*picture, 100, 800, 150, 30);
  EXPECT_GT(Difference(card, track), 60.0f);
}

// The level map lies behind the menu's pages. A drag on the home page right after start-up once
// slid the current island's number up behind the shop's title, where it showed through. At level
// 31 no island has a number, so its shop is the picture without one.
TEST(Screenshot, TheShopCoversTheLevelNumbersOfTheMapBehindIt) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  std::ofstream(dir / "shop.json") << R"([{"frame": 10, "down": [270, 300]},
                                          {"frame": 11, "move": [270, 410]},
                                          {"frame": 12, "move": [270, 520]},
                                          {"frame": 13, "up": [270, 520]},
                                          {"frame": 20, "down": [270, 96]},
                                          {"frame": 21, "up": [270, 96]}])";
  const auto shopAt = [&](int level) {
    const std::string name = "shop" + std::to_string(level);
    StoreProgress(dir / name, R"({"Levels": )" + std::to_string(level) + "}");
    EXPECT_EQ(RunInWindow("--frames 60 --data-dir " + (dir / name).string() + " --input " +
                              (dir / "shop.json").string() + " --screenshot " +
                              (dir / (name + ".png")).string(),
                          "", dir / "log"),
              0)
        << ReadText(dir / "log");
    return Shot(dir / (name + ".png"));
  };
  const engine::SpriteHandle withNumber = shopAt(15);
  const engine::SpriteHandle without = shopAt(31);
  ASSERT_TRUE(withNumber && without);
  // From the balances down to the preview's head: the title and the backdrop around it.
  EXPECT_LT(LargestDifference(*withNumber, *without, 100, 80, 340, 90), 40.0f);
}

}  // namespace
