// The skin shop page of the menu: a preview character on a lit stage, and rows of head, body and
// weapon pieces, each with its tile (tap to try it on, and to wear it once bought) and its pay
// button with the price in gems.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "meta/ManageLevels.h"

namespace content {

// Builds the page under `canvas`, inactive; the menu's navigation shows it and binds its
// "BackButton". The pay buttons refresh `progress`'s balances after a purchase.
engine::SceneObject& ShopPage(engine::Scene& scene, engine::SceneObject& canvas,
                              ManageLevels& progress);

}  // namespace content
