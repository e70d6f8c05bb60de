// What a soldier of either side leaves where it dies: a burst from its side's death effects a
// little above the ground, and its splash put out. Each side settles its own part of the death
// (a copy refused, coins paid) before the soldier is switched off.
#pragma once

#include "battle/PoolManager.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// A side's death effects: the pool `kept` links, or else the one named `name`, linked from then
// on. Looked up once, so that no death walks the scene for them.
PoolManager* DeathEffects(engine::Ref<PoolManager>& kept, const char* name);

// The burst from `effects` (none when the side has none) and the splash put out.
void ShowDeath(const engine::SceneObject& soldier, PoolManager* effects,
               engine::SceneObject* splash);
