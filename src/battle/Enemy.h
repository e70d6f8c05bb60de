// One enemy soldier, or a boss. Enemies turn to face the player's end on their first frame and
// walk there. A regular enemy dies at its first touch of a player soldier, a pushable object or a
// thrown weapon; a boss loses life on soldiers and weapons and dies when it has none left. Every
// death pays coins into the battle.
#pragma once

#include "battle/PoolManager.h"
#include "battle/Stride.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/WorldTextLabel.h"

class Enemy : public engine::Component {
  ENGINE_COMPONENT(Enemy)
 public:
  static constexpr int kCoinsForAnEnemy = 1;
  static constexpr int kCoinsForABoss = 10;

  float speed = 1.0f;  // world units per second
  bool canMove = true;
  int life = 1;  // a boss's remaining life
  engine::Ref<engine::SceneObject> splash;
  engine::Ref<PoolManager> pm;              // its death effects
  engine::Ref<engine::WorldTextLabel> txt;  // a boss's life label
  ENGINE_FIELDS(speed, canMove, life, splash, pm, txt)

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnCollisionContact(engine::Collision& contact) override;
  void OnTriggerContact(engine::Collider& other) override;

  void Die(int money);
  void updateText();
  void GetForceToObject(engine::SceneObject& obj);

  bool IsBoss() const;
  // Its death effects, looked up unless it has them. The soldier pools link their template once,
  // so that no soldier walks the scene for them.
  PoolManager* EffectPool();

 private:
  void TakeHit(int lives);
};
