#include "hud/RefreshCount.h"

#include "battle/GameManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <string>

void RefreshCount::OnFirstFrame() {
  if (auto* label = Owner().GetComponent<engine::TextLabel>()) {
    label->text = "/" + std::to_string(GameManager::NumberMax());
  }
}
