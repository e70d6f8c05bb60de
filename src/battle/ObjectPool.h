// The storage both kinds of pool share: clones of one template, switched off until they are
// handed out. An object is free while it is not active in the scene; `free` follows which are.
#pragma once

#include "battle/FreeObjects.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <vector>

namespace object_pool {

using Objects = std::vector<engine::Ref<engine::SceneObject>>;

// One more switched-off clone of `original` under `parent` (the scene root for none), kept.
engine::SceneObject& Add(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
                         engine::SceneObject* parent);
// Empties the pool, then fills it with `count` clones.
void Fill(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
          engine::SceneObject* parent, int count);
// The oldest free object, or none.
engine::SceneObject* FirstFree(const Objects& objects, FreeObjects& free);

}  // namespace object_pool
