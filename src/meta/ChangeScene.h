// The navigation actions that buttons are bound to. Every scene change sets the game time scale
// back to 1, since a battle may have been left paused.
#pragma once

#include "engine/Component.h"

#include <string>

class ChangeScene : public engine::Component {
  ENGINE_COMPONENT(ChangeScene)
 public:
  void moveToScene(const std::string& sceneName);
  void moveToSceneLedger(int ID);
};
