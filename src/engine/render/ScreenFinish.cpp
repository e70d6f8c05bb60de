#include "engine/render/ScreenFinish.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {
constexpr int kVignetteSize = 64;
// Distances from the middle as a share of the way to a corner.
constexpr float kVignetteClearTo = 0.55f;
}  // namespace

float SceneFadeCover(double secondsSinceLoad) {
  if (std::isnan(secondsSinceLoad)) return 0.0f;  // a broken clock shows the scene, never hides it
  const float left = static_cast<float>(1.0 - secondsSinceLoad / kSceneFadeInSeconds);
  const float clamped = std::clamp(left, 0.0f, 1.0f);
  return clamped * clamped;  // eases out: quick at first, settling softly
}

SpriteHandle VignetteSprite() {
  static const SpriteHandle sprite = [] {
    Sprite drawn;
    drawn.name = "vignette";
    drawn.width = drawn.height = kVignetteSize;
    drawn.rgba.reserve(static_cast<std::size_t>(kVignetteSize) * kVignetteSize * 4);
    for (int y = 0; y < kVignetteSize; ++y) {
      for (int x = 0; x < kVignetteSize; ++x) {
        const glm::vec2 fromMiddle =
            (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) /
                (kVignetteSize * 0.5f) -
            1.0f;
        const float reach = glm::length(fromMiddle) / std::sqrt(2.0f);
        const float darkness = kVignetteDarkness * glm::smoothstep(kVignetteClearTo, 1.0f, reach);
        drawn.rgba.insert(drawn.rgba.end(),
                          {0, 0, 0, static_cast<std::uint8_t>(std::lround(darkness * 255.0f))});
      }
    }
    return std::make_shared<const Sprite>(std::move(drawn));
  }();
  return sprite;
}

}  // namespace engine
