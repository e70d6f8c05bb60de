// The golden comparison on changed copies of a reference: a rendering a driver rounds a little
// otherwise still matches, while the faults a look change brings by mistake do not.
#include "engine/SpriteFile.h"
#include "golden/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace {

using Picture = engine::Sprite;
constexpr int kPropSize = 20;  // pixels across a small prop beside the track at 540 x 960

std::uint8_t* At(Picture& picture, int x, int y) {
  return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
}

// The block with the most pixels unlike its top-left one: where the picture has the most
// detail, as a prop has against the ground.
std::pair<int, int> BusiestBlock(Picture& picture) {
  int best = -1, bestX = 0, bestY = 0;
  for (int top = 0; top + kPropSize <= picture.height; top += kPropSize / 2) {
    for (int left = 0; left + kPropSize <= picture.width; left += kPropSize / 2) {
      const std::uint8_t* corner = At(picture, left, top);
      int unlike = 0;
      for (int y = top; y < top + kPropSize; ++y) {
        for (int x = left; x < left + kPropSize; ++x) {
          const std::uint8_t* pixel = At(picture, x, y);
          unlike += std::abs(pixel[0] - corner[0]) + std::abs(pixel[1] - corner[1]) +
                        std::abs(pixel[2] - corner[2]) >
                    60;
        }
      }
      if (unlike > best) std::tie(best, bestX, bestY) = std::tie(unlike, left, top);
    }
  }
  return {bestX, bestY};
}

void EachPixelOfBusiestBlock(Picture& picture, const std::function<void(std::uint8_t*)>& change) {
  const auto [left, top] = BusiestBlock(picture);
  for (int y = top; y < top + kPropSize; ++y) {
    for (int x = left; x < left + kPropSize; ++x) change(At(picture, x, y));
  }
}

void ShadeProp(Picture& picture) {
  EachPixelOfBusiestBlock(picture, [](std::uint8_t* pixel) {
    for (int c = 0; c < 3; ++c) pixel[c] = pixel[c] < 128 ? pixel[c] + 30 : pixel[c] - 30;
  });
}

// The ground shows where the prop stood: its block takes the colour of the pixel left of it.
void HideProp(Picture& picture) {
  const auto [left, top] = BusiestBlock(picture);
  const std::uint8_t* ground = At(picture, std::max(left - 1, 0), top);
  const std::array<std::uint8_t, 4> colour{ground[0], ground[1], ground[2], ground[3]};
  EachPixelOfBusiestBlock(picture,
                          [&](std::uint8_t* pixel) { std::copy_n(colour.data(), 4, pixel); });
}

// The top of the screen, where the battle's labels and counters sit, three pixels to the right.
void MoveHud(Picture& picture) {
  constexpr int kShift = 3;
  for (int y = 0; y < 120; ++y) {
    for (int x = picture.width - 1; x >= kShift; --x) {
      std::copy_n(At(picture, x - kShift, y), 4, At(picture, x, y));
    }
  }
}

// Every pixel a rounding step off in one channel, and a few stray pixels wholly different.
void RoundDifferently(Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t& red = At(picture, x, y)[0];
      red = red < 128 ? red + golden::kChannelTolerance : red - golden::kChannelTolerance;
    }
  }
  for (int i = 0; i < 40; ++i) {
    std::uint8_t* pixel = At(picture, (i * 97) % picture.width, (i * 211) % picture.height);
    pixel[1] = 255 - pixel[1];
  }
}

TEST(PictureDifference, MatchesRoundingButNotAChangedPropOrAMovedPanel) {
  std::string error;
  const engine::SpriteHandle reference =
      engine::LoadSprite(std::string(LL_GOLDEN_DIR) + "/battle-level2.png", error);
  ASSERT_TRUE(reference) << error;
  struct Case {
    const char* name;
    std::function<void(Picture&)> change;
    bool matches;
  };
  const Case cases[] = {
      {"the same picture", [](Picture&) {}, true},
      {"rounded differently", RoundDifferently, true},
      {"a prop a shade off", ShadeProp, false},
      {"a prop missing", HideProp, false},
      {"the top panel moved", MoveHud, false},
      {"another size", [](Picture& p) { p.rgba.resize((p.height -= 1) * p.width * 4); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture rendering = *reference;
    c.change(rendering);
    const golden::PictureDifference difference = golden::Compare(*reference, rendering);
    EXPECT_EQ(difference.Matches(), c.matches) << difference.differing << " pixels differ";
  }
}

}  // namespace
