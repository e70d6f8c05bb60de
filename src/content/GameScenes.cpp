#include "content/GameScenes.h"

namespace content {

// Build indices 1 and 2 are free for scenes to come; the first battle keeps index 3, which the
// progress store names.
engine::SceneList GameScenes() {
  engine::SceneList scenes;
  scenes.Add(MenuBuildIndex, "Menu", BuildMenuScene);
  scenes.Add(BattleBuildIndex, "Battle", BuildBattleScene);
  return scenes;
}

}  // namespace content
