// The settings pop-up of the menu: sound on or off, kept in the preference store. It has a canvas
// of its own above the pages, so that while it is open it takes every press.
#pragma once

#include "engine/Scene.h"
#include "meta/ChangeScene.h"

namespace content {

// The pop-up's root, inactive until the navigation opens it.
engine::SceneObject& SettingsPopup(engine::Scene& scene, ChangeScene& navigation);

}  // namespace content
