// The last touches laid over a drawn frame: the corners darkened a little, and around a scene
// load the view fading out to black and in from it. Only what is seen: they follow real time and
// nothing in the game reads them, so runs without a window (and their seeded results) never meet
// them; the engine holds a load back for the fade-out only in a run a person plays.
#pragma once

#include "engine/Sprite.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace engine {

struct ScreenFinish {
  bool vignette = false;
  float fadeCover = 0.0f;  // how opaque the black over everything is, 0..1
};

inline constexpr double kSceneFadeInSeconds = 0.3;
// Short: the press that asked for the load has been answered, and the wait before the next scene
// is the part a player feels.
inline constexpr double kSceneFadeOutSeconds = 0.2;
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
