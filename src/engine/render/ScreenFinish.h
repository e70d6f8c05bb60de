// The last touches laid over a drawn frame: the corners darkened a little, and around a scene
// load the view fading out to black and in from it. Only what is seen: they follow real time and
// nothing in the game reads them, so runs without a window (and their seeded results) never meet
// them; the engine holds a load back for the fade-out only in a run a person plays.
#pragma once

#include "engine/Sprite.h"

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

}  // namespace engine
