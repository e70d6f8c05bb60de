// Warns that the battle is about to be lost: while an enemy or a boss walks within `distance` of
// the player's end of the track, `warning` is shown (a red glow round the screen, a banner and an
// alarm, authored under it); it goes again once none is that close.
#pragma once

#include "battle/NinjaPoolManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class DangerWarning : public engine::Component {
  ENGINE_COMPONENT(DangerWarning)
 public:
  engine::Ref<NinjaPoolManager> enemies;     // the enemy pool, which also makes the bosses
  engine::Ref<engine::SceneObject> warning;  // shown while an enemy is near
  float endZ = 0.0f;                         // world z of the player's end of the track
  float distance = 6.0f;                     // world units before it
  ENGINE_FIELDS(enemies, warning, endZ, distance)

  bool EnemyNear() const;

  void OnFrame() override;

 private:
  bool Near(const engine::SceneObject* enemy) const;
};
