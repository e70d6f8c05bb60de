// The navigation actions that buttons are bound to. Every scene change sets the game time scale
// back to 1, since a battle may have been left paused.
#pragma once

#include "engine/Component.h"

#include <string>

class ChangeScene : public engine::Component {
  ENGINE_COMPONENT(ChangeScene)
 public:
  void moveToScene(const std::string& sceneName);
  // Credits the battle's coins and gems once more (never raising the level), then loads.
  void moveToSceneAd(int ID);
  void moveToSceneLedger(int ID);
};
