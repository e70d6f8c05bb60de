#include "content/EnemyLineStandIn.h"

#include "battle/GameManager.h"

namespace content {

engine::Routine EnemyLineStandIn::SendLines() {
  co_await engine::WaitSeconds{firstWaitSec};
  for (;;) {
    if (GameManager* battle = GameManager::instance.Get()) {
      for (int i = 0; i < enemiesPerLine; ++i) {
        const float share = enemiesPerLine > 1 ? static_cast<float>(i) / (enemiesPerLine - 1) : 0.5f;
        // Recorded half a unit up: the spawning puts enemies half a unit below their positions.
        battle->SetEnemyPos({-lineHalfWidth + 2.0f * lineHalfWidth * share, 0.5f, lineZ});
      }
      battle->SetEnemy();
    }
    co_await engine::WaitSeconds{intervalSec};
  }
}

}  // namespace content
