// The build list of the game: every scene with its build index and the builder that authors it.
#pragma once

#include "engine/Scene.h"

namespace content {

inline constexpr int MenuBuildIndex = 0;
inline constexpr int BattleBuildIndex = 3;  // the first battle, where a fresh player is sent

engine::SceneList GameScenes();

void BuildMenuScene(engine::Scene& scene);
void BuildBattleScene(engine::Scene& scene);

}  // namespace content
