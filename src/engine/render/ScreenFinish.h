// The last touches laid over a drawn frame: the corners darkened a little, and after a scene
// load the view fading in from black. Only what is seen: both follow real time and nothing in
// the game reads them, so runs without a window (and their seeded results) never meet them.
#pragma once

#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace engine {

struct ScreenFinish {
  bool vignette = false;
  float fadeCover = 0.0f;  // how opaque the black over everything is, 0..1
};

inline constexpr double kSceneFadeInSeconds = 0.3;
inline constexpr float kVignetteDarkness = 0.32f;  // the black's opacity in the very corners

// The black's opacity this long after a scene load: opaque at the load, gone once faded in.
float SceneFadeCover(double secondsSinceLoad);
// Black, clear over the middle and thickening smoothly toward the corners; stretched over the
// whole view.
SpriteHandle VignetteSprite();
// The band round the view's edges where the vignette has any darkness, as convex quads whose
// corners are shares of the view's width and height (0 to 1 from the bottom left). Only the band
// is drawn: blending the clear middle would cost a pass over half the screen for nothing.
const std::vector<std::array<glm::vec2, 4>>& VignetteBand();

}  // namespace engine
