// The upgrade page of the menu: the soldier cap now and after the next upgrade, its price in coins
// and the buy button, which glows while the coins reach the price.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace content {

// Builds the page under `canvas`, inactive; the menu's navigation shows it and binds its
// "BackButton".
engine::SceneObject& UpgradePage(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace content
