// The gates of the track: the templates that gate cards clone, the spawn points where those gates
// go, and authored gates.
#pragma once

#include "engine/Scene.h"

#include <glm/vec3.hpp>

namespace content {

// Blue for gates that add soldiers, red for those that take them.
engine::SceneObject& GateTemplate(engine::Scene& scene, bool good);
// An authored gate: a clone of the template with its multiplier, at a place under `parent`.
engine::SceneObject& Gate(engine::SceneObject& parent, const engine::SceneObject& gateTemplate,
                          glm::vec3 position, int multiplicator, bool dead = false);

}  // namespace content
