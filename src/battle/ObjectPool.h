// The storage both kinds of pool share: clones of one template, switched off until they are
// handed out. An object is free while it is not active in the scene; `free` follows which are.
#pragma once

#include "battle/FreeObjects.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <vector>

namespace object_pool {

using Objects = std::vector<engine::Ref<engine::SceneObject>>;

// The most objects a pool builds at load, however high the soldier cap: a high cap's crowds are
// seldom drawn, and a pool made to the cap would hold thousands of idle soldiers. Past this
// size a pool grows as it is used.
inline constexpr int kMostBuiltAtLoad = 200;
// What a pool whose side asks for `wanted` objects builds at load.
inline int BuiltAtLoad(int wanted) { return std::min(wanted, kMostBuiltAtLoad); }

// One more switched-off clone of `original` under `parent` (the scene root for none), kept.
engine::SceneObject& Add(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
                         engine::SceneObject* parent);
// Empties the pool, then fills it with `count` clones, with room for it to grow in play.
void Fill(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
          engine::SceneObject* parent, int count);
// The oldest free object, or none.
engine::SceneObject* FirstFree(const Objects& objects, FreeObjects& free);

}  // namespace object_pool
