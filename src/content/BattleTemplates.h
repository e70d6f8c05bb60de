// The templates the battle clones: the player soldier, one enemy per level group, the boss life
// label and the two death effects. Soldiers stand on the ignore-ray-cast layer, so that the line
// drawer's ray reaches the ground beneath them.
#pragma once

#include "engine/Scene.h"

#include <glm/vec4.hpp>

namespace content {

inline constexpr int kDrawingSurfaceLayer = 8;  // only ray casts see it

engine::SceneObject& PlayerSoldierTemplate(engine::Scene& scene);
engine::SceneObject& EnemyTemplate(engine::Scene& scene, int group);
engine::SceneObject& BossLifeTemplate(engine::Scene& scene);
// A short burst that reads as a hit: a puff that swells and fades, with a thud.
engine::SceneObject& DeathEffectTemplate(engine::Scene& scene, const char* name, glm::vec4 colour);

}  // namespace content
