// Screenshots are written as PNG and pictures are read back into sprites without losing a pixel;
// failures name the file and the reason.
#include "engine/SpriteFile.h"
#include "engine/render/Screenshot.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes and reads real files in a temporary folder that each test makes for itself. WritePng
// reports failure by returning false and LoadSprite by returning a null handle, and both put the
// reason in the error string that the caller passes in.
TEST(RenderImageFileTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  TempDir dir;
  const int width = 3;
  const int height = 2;
  // Top row red, green, blue; bottom row half-transparent grey, black, white.
  const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                          128, 128, 128, 128, 0, 0,   0, 255, 255, 255, 255, 255};
  std::string error;
  ASSERT_TRUE(engine::WritePng(dir / "shot.png", width, height, rgba, error)) << error;
  const engine::SpriteHandle sprite = engine::LoadSprite(dir / "shot.png", error);
  ASSERT_NE(sprite, nullptr) << error;
  EXPECT_EQ(sprite->width, width);
  EXPECT_EQ(sprite->height, height);
  EXPECT_EQ(sprite->rgba, rgba);
  EXPECT_EQ(sprite->name, (dir / "shot.png").generic_string());
}

TEST(RenderImageFileTest, FailuresNameTheFile) {
  TempDir dir;
  // The stream is a temporary that is destroyed at the end of this statement, so the text is
  // flushed and the file closed before LoadSprite opens it.
  std::ofstream(dir / "notes.png") << "not a picture";
  const std::vector<std::uint8_t> onePixel = {1, 2, 3, 4};
  struct Write {
    const char* name;
    std::filesystem::path path;
    int width;
    int height;
  };
  // The first case has a size that matches its pixel, so only the folder can make it fail. The
  // second claims 2 x 1 pixels, which need 8 bytes of RGBA, while onePixel holds 4.
  for (const Write& c : {Write{"missing folder", dir / "absent" / "shot.png", 1, 1},
                         Write{"size does not match the pixels", dir / "shot.png", 2, 1}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(engine::WritePng(c.path, c.width, c.height, onePixel, error));
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
  }
  for (const std::filesystem::path& path : {dir / "absent.png", dir / "notes.png"}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_EQ(engine::LoadSprite(path, error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

}  // namespace
