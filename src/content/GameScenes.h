// The build list of the game: every scene with its build index and the builder that authors it.
#pragma once

#include "engine/Scene.h"

namespace content {

inline constexpr int MenuBuildIndex = 0;
inline constexpr int BattleBuildIndex = 3;  // the first battle, where a fresh player is sent

engine::SceneList GameScenes();

void BuildMenuScene(engine::Scene& scene);
void BuildBattleScene(engine::Scene& scene);
// The physics rules of the battle soldiers' layers: a soldier meets everything but its own side,
// which it has nothing to do with and which makes most of a crowd's overlaps; and the line
// drawer's ray passes through soldiers to the ground beneath them.
void SoldierLayerRules();

}  // namespace content
