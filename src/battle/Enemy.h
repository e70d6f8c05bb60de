// One enemy soldier, or a boss. Enemies turn to face the player's end on their first frame and
// walk there. A regular enemy dies at its first touch of a player soldier, a pushable object or a
// thrown weapon; a boss loses life on soldiers and weapons and dies when it has none left. Every
// death pays coins into the battle. While no live soldier of the player stands in front of it
// (LeakerWatch), its leaker marker shows.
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
  engine::Ref<PoolManager> pm;                    // its death effects
  engine::Ref<engine::WorldTextLabel> txt;        // a boss's life label
  engine::Ref<engine::SceneObject> leakerMarker;  // shown exactly while it is a leaker
  ENGINE_FIELDS(speed, canMove, life, splash, pm, txt, leakerMarker)

  void OnFirstFrame() override;
  void OnFrame() override;
  // A pooled enemy comes back unmarked, before its first tick has judged it.
  void OnDisabled() override;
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
  // Only this enemy switches its marker, so the marker is reached only when it is to change: a
  // crowd's every frame then stays off the markers' memory.
  bool markerShown_ = false;
  float bodyRadius_ = 0.0f;  // world units, from its collider on its first frame

  void TakeHit(int lives);
  void MarkIfLeaking();
  void ShowMarker(bool shown);
};
