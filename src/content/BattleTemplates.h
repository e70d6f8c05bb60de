// The templates the battle clones: the player soldier, one enemy per level group, the boss life
// label (with the armour, horns and crown that only a boss wears) and the two death effects, and
// the layers the soldiers stand on.
#pragma once

#include "engine/Scene.h"

#include <glm/vec4.hpp>

namespace content {

inline constexpr int kDrawingSurfaceLayer = 8;  // only ray casts see it
// Each side's soldiers stand on a layer of their own, and the bosses cloned from the enemies on
// the enemies' (the battle scene sets their rules, SoldierLayerRules).
inline constexpr int kPlayerSoldierLayer = 9;
inline constexpr int kEnemySoldierLayer = 10;

// Wears the outfit the progress keeps now.
engine::SceneObject& PlayerSoldierTemplate(engine::Scene& scene);
engine::SceneObject& EnemyTemplate(engine::Scene& scene, int group, float speed);
engine::SceneObject& BossLifeTemplate(engine::Scene& scene);
// A burst that flashes, swells and fades on `effect` as it is shown, with a thud; `size` 1 is a
// soldier's.
void Burst(engine::SceneObject& effect, const char* name, glm::vec4 colour, float size,
           float seconds);
// A short burst that reads as a hit even at phone size: a white flash, a puff, a ring spreading on
// the ground and flying sparks. An enemy's also drops a coin, which pops up and fades.
engine::SceneObject& DeathEffectTemplate(engine::Scene& scene, const char* name, glm::vec4 colour,
                                         bool dropsACoin = false);

}  // namespace content
