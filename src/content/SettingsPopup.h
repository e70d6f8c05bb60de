// The settings pop-up of the menu: sound on or off and the frame-rate label shown or hidden, kept
// in the preference store. It has a canvas
// of its own above the pages, so that while it is open it takes every press.
#pragma once

#include "engine/Scene.h"
#include "meta/ChangeScene.h"
#include "meta/FrameRateSwitch.h"

namespace content {

// The pop-up's root, inactive until the navigation opens it.
engine::SceneObject& SettingsPopup(engine::Scene& scene, ChangeScene& navigation,
                                   FrameRateSwitch& frameRate);

}  // namespace content
