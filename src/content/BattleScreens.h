// The screens a battle shows over the track: the win screen (gems won, coins counting up, "Next",
// "Collect again", "Menu"), the loss screen (coins kept, counting up too, "Retry", "Menu"), and
// the first level's hints that show how to draw until the first touch.
#pragma once

#include "engine/Scene.h"
#include "engine/ui/TextLabel.h"

#include <vector>

class ChangeScene;

namespace content {

struct EndScreens {
  engine::SceneObject* win = nullptr;
  engine::SceneObject* lose = nullptr;
  engine::TextLabel* gemsWon = nullptr;
  std::vector<engine::TextLabel*> coins;  // every label that shows the battle's coins
};

// Both hidden; their buttons are bound to `navigation`.
EndScreens BattleEndScreens(engine::Scene& scene, ChangeScene& navigation);

struct TutorialHints {
  engine::SceneObject* hand = nullptr;  // a finger drawing a line across the track
  engine::SceneObject* hint = nullptr;  // what to do, in words
};

// Hidden; the first level shows them until the player's first touch.
TutorialHints BattleTutorialHints(engine::SceneObject& canvas);

}  // namespace content
