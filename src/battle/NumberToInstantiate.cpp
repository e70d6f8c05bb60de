/*
 * Rewrites its own object's label every frame with the number of positions recorded so far, or
 * leaves it alone without a battle.
 */
#include "battle/NumberToInstantiate.h"

#include "battle/GameManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <string>

void NumberToInstantiate::OnFrame() {
  const GameManager* battle = GameManager::instance.Get();
  auto* label = Owner().GetComponent<engine::TextLabel>();
  if (battle == nullptr || label == nullptr) return;
  label->text = std::to_string(battle->PlayerPositions.size());
}
