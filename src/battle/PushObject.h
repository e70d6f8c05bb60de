// The shove a soldier gives a pushable object as it runs into it.
#pragma once

#include "engine/SceneObject.h"

#include <glm/vec3.hpp>

// A force along `direction` of the battle's forceAmount, for this frame, on the object's body.
void PushObject(engine::SceneObject& obj, const glm::vec3& direction);
