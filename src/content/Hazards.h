// The hazards of the track: stone walls with a life count that the player's soldiers wear down,
// and green pipes that carry soldiers to a point further up the track. Templates and the authored
// pieces cloned from them.
#pragma once

#include "engine/Scene.h"

#include <glm/vec3.hpp>

namespace content {

// A wall that shows its life on its front face and breaks into a cloud of dust.
engine::SceneObject& ObstacleTemplate(engine::Scene& scene);
// An authored obstacle: a clone of the template with its starting life, at a place under `parent`.
engine::SceneObject& Obstacle(engine::SceneObject& parent,
                              const engine::SceneObject& obstacleTemplate, glm::vec3 position,
                              int life);

// A pipe whose mouth faces the player's end: it arches over the track and lets soldiers out
// kPipeReach units further on, at its exit.
inline constexpr float kPipeReach = 16.0f;
engine::SceneObject& PipeTemplate(engine::Scene& scene);
engine::SceneObject& Pipe(engine::SceneObject& parent, const engine::SceneObject& pipeTemplate,
                          glm::vec3 mouth);

}  // namespace content
