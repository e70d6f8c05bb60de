// The game in a real window under a virtual display: the picture must show the scene and the UI
// above it. Runs where xvfb-run is installed (CI installs it), and is skipped elsewhere.
#include "engine/render/SpriteFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/vec3.hpp>
#include <string>

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The mean colour of a block of the picture, rows from the top.
glm::vec3 MeanColour(const engine::Sprite& picture, int left, int top, int width, int height) {
  glm::vec3 sum(0.0f);
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const std::uint8_t* pixel =
          &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      sum += glm::vec3(pixel[0], pixel[1], pixel[2]);
    }
  }
  return sum / static_cast<float>(width * height);
}

float Difference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
}

TEST(Screenshot, TheBattleShowsItsSceneWithTheCardsAbove) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const auto shot = dir / "shot.png";
  // A battle past the first level opens with its cards over the track.
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "preferences.json") << R"({"Levels": 4})";
  // The drivers of a virtual display keep memory for the life of the process; a sanitizer build
  // would report that as a leak of the game's.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 540x960x24' " +
                              std::string(LL_EXECUTABLE) + " --frames 120 --data-dir " +
                              (dir / "data").string() + " --screenshot " + shot.string() + " >" +
                              (dir / "log").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "log").rdbuf();

  std::string error;
  const engine::SpriteHandle picture = engine::LoadSprite(shot, error);
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(picture->width, 540);
  ASSERT_EQ(picture->height, 960);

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

}  // namespace
