#include "engine/render/ScreenFinish.h"

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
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
// Round the clear middle, a multiple of 8 so that the band's outer corners fall on the view's.
constexpr int kBandSegments = 32;
// The clear middle the band leaves out, kept off the first darkened texels so that their
// filtering never reaches a pixel left out.
constexpr float kBandTexelsInside = 1.5f;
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
    drawn.mipmapped = false;  // always stretched over the whole view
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

namespace engine {

const std::vector<std::array<glm::vec2, 4>>& VignetteBand() {
  static const std::vector<std::array<glm::vec2, 4>> band = [] {
    // In the vignette's own square, -1 to 1 across; corners of the clear middle lie on a circle,
    // so the polygon they make stays inside it.
    const float clear = kVignetteClearTo * std::sqrt(2.0f) -
                        kBandTexelsInside * 2.0f / static_cast<float>(kVignetteSize);
    const auto inner = [clear](float angle) {
      return clear * glm::vec2(std::cos(angle), std::sin(angle));
    };
    const auto outer = [](float angle) {
      const glm::vec2 way(std::cos(angle), std::sin(angle));
      return way / std::max(std::abs(way.x), std::abs(way.y));
    };
    const auto toView = [](glm::vec2 square) { return square * 0.5f + 0.5f; };
    std::vector<std::array<glm::vec2, 4>> quads;
    for (int segment = 0; segment < kBandSegments; ++segment) {
      const float from = glm::two_pi<float>() * static_cast<float>(segment) / kBandSegments;
      const float to = glm::two_pi<float>() * static_cast<float>(segment + 1) / kBandSegments;
      quads.push_back(
          {toView(inner(from)), toView(outer(from)), toView(outer(to)), toView(inner(to))});
    }
    return quads;
  }();
  return band;
}

}  // namespace engine
