#include "battle/DangerWarning.h"

bool DangerWarning::Near(const engine::SceneObject* enemy) const {
  return enemy != nullptr && enemy->ActiveInScene() && enemy->Position().z < endZ + distance;
}

bool DangerWarning::EnemyNear() const {
  if (!enemies) return false;
  if (Near(enemies->Boss())) return true;
  for (const auto& enemy : enemies->objectPool) {
    if (Near(enemy.Get())) return true;
  }
  return false;
}

void DangerWarning::OnFrame() {
  if (!warning) return;
  const bool near = EnemyNear();
  // Switched only on a change, so that the alarm under it sounds once per danger.
  if (warning->ActiveSelf() != near) warning->SetActive(near);
}
