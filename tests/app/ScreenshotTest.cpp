// The game in a real window under a virtual display: the picture must show the scene and the UI
// above it. Runs where xvfb-run is installed (CI installs it), and is skipped elsewhere.
#include "support/WindowedRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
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

// The soldier bar under the track, after a line across it: a frame marks the bar's ends, so that
// a full bar reads as full, and the fill covers the share of the inside that the line's soldiers
// take of the cap.
TEST(Screenshot, TheSoldierBarFillsTheShareOfItsFrameThatTheLineTakesOfTheCap) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    const char* name;
    int toX;  // the stroke runs along window row 340 (from the bottom) from x = 110
  };
  constexpr int kBarRow = 922;  // the bar's middle, in rows from the top
  constexpr glm::vec3 kFill{255.0f, 204.0f, 51.0f};
  constexpr float kFrameShade = 170.0f;  // the frame is the only light grey in the row
  constexpr int kFrameAndGap = 5;        // pixels between the frame's outer edge and the inside
  constexpr int kCountLeft = 385;        // where the white "7/10" begins, right of the bar
  for (const Case c : {Case{"half", 210}, Case{"full", 330}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::ofstream script(dir / "line.json");
    script << "[{\"frame\": 30, \"down\": [110, 340]}";
    int frame = 30;
    for (int x = 114; x <= c.toX; x += 4) {
      script << ", {\"frame\": " << ++frame << ", \"move\": [" << x << ", 340]}";
    }
    script << ", {\"frame\": " << ++frame << ", \"up\": [" << c.toX << ", 340]}]";
    script.close();
    // The screenshot is taken once the soldiers are placed, when the bar shows the line alone.
    ASSERT_EQ(RunInWindow("--frames " + std::to_string(frame + 90) + " --scene 3 --data-dir " +
                              (dir / "data").string() + " --input " + (dir / "line.json").string() +
                              " --dump " + (dir / "dump.json").string() + " --screenshot " +
                              (dir / "shot.png").string(),
                          "", dir / "log"),
              0)
        << ReadText(dir / "log");
    float share = -1.0f;
    const nlohmann::json dump = nlohmann::json::parse(ReadText(dir / "dump.json"));
    for (const auto& object : dump["objects"]) {
      for (const auto& component : object["components"]) {
        if (component["type"] == "GameManager") {
          share = static_cast<float>(component["fields"]["PlayerPositions"].size()) / 10.0f;
        }
      }
    }
    ASSERT_GT(share, 0.0f) << "no line";

    const engine::SpriteHandle picture = Shot(dir / "shot.png");
    ASSERT_TRUE(picture);
    int frameLeft = -1;
    int frameRight = -1;
    int filled = 0;
    for (int x = 0; x < kCountLeft; ++x) {
      const glm::vec3 pixel = MeanColour(*picture, x, kBarRow, 1, 1);
      if (std::min({pixel.x, pixel.y, pixel.z}) > kFrameShade) {
        if (frameLeft < 0) frameLeft = x;
        frameRight = x;
      }
      if (Difference(pixel, kFill) < 60.0f) ++filled;
    }
    ASSERT_GE(frameLeft, 0) << "no frame round the bar";
    const int inside = frameRight - frameLeft + 1 - 2 * kFrameAndGap;
    ASSERT_GT(inside, picture->width / 3);
    EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(inside), share, 0.02f)
        << filled << " of " << inside << " pixels filled";
  }
}

// A fast-forwarded replay reaches the same moment as one drawn frame by frame, to the pixel: the
// golden pictures of late moments are taken that way.
TEST(Screenshot, AFastForwardedReplayEndsOnThePictureOfOneDrawnThroughout) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const auto shotAfter = [&](const std::string& name, const std::string& fastForward) {
    StoreProgress(dir / name, R"({"Levels": 2})");
    EXPECT_EQ(RunInWindow("--frames 150 --dt 0.0166667 --seed 1 --scene Battle --autoplay" +
                              fastForward + " --data-dir " + (dir / name).string() +
                              " --screenshot " + (dir / (name + ".png")).string(),
                          "", dir / "log", "LIBGL_ALWAYS_SOFTWARE=1"),
              0)
        << ReadText(dir / "log");
    return Shot(dir / (name + ".png"));
  };
  const engine::SpriteHandle drawn = shotAfter("drawn", "");
  const engine::SpriteHandle fastForwarded = shotAfter("fast", " --fast-forward 148");
  ASSERT_TRUE(drawn && fastForwarded);
  EXPECT_EQ(drawn->rgba, fastForwarded->rgba);
}

}  // namespace
