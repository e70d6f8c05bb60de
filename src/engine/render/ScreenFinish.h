// The last touches laid over a drawn frame: the corners darkened a little, and after a scene
// load the view fading in from black. Only what is seen: both follow real time and nothing in
// the game reads them, so runs without a window (and their seeded results) never meet them.
#pragma once

#include "engine/render/Sprite.h"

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

}  // namespace engine
