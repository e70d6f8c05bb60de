#include "hud/SoldierBar.h"

#include "battle/GameManager.h"

void SoldierBar::OnFrame() {
  const GameManager* battle = GameManager::instance.Get();
  busy = battle != nullptr && !battle->players.empty();
  if (line) line->fillColor = busy ? busyLineColor : lineColor;
  if (placed) {
    placed->value = busy ? static_cast<float>(battle->players.size()) /
                               static_cast<float>(GameManager::NumberMax())
                         : 0.0f;
  }
  if (busySign && busySign->IsEnabled() != busy) busySign->SetEnabled(busy);
}
