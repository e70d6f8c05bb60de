// The menu's quit pop-up: on the desktop the back key on the home page asks before the game
// quits. It has a canvas of its own above the pages, so that while it is open it takes every
// press; the back key again, or its back button, closes it.
#pragma once

#include "engine/Scene.h"
#include "meta/ChangeScene.h"

namespace content {

// The pop-up's root, inactive until the navigation opens it.
engine::SceneObject& QuitPopup(engine::Scene& scene, ChangeScene& navigation);

}  // namespace content
