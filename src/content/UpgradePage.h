// The upgrade page of the menu: the soldier cap now and after the next upgrade, its price in coins
// and the buy button, which glows while the coins reach the price.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "meta/ManageLevels.h"

namespace content {

// Builds the page under `canvas`, inactive; the menu's navigation shows it and binds its
// "BackButton". Its balances join `progress`'s labels.
engine::SceneObject& UpgradePage(engine::Scene& scene, engine::SceneObject& canvas,
                                 ManageLevels& progress);

}  // namespace content
