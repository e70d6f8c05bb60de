// One player soldier. Soldiers come from their pool, stand until their batch is placed, then run
// straight ahead; they die on an enemy (after as many hits as they have lives), on a boss, or on a
// pushable object, which they push as they die.
#pragma once

#include "battle/PoolManager.h"
#include "battle/Stride.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <cstdint>

namespace engine {
class Collider;
class SplineFollower;
}  // namespace engine

class Player : public engine::Component {
  ENGINE_COMPONENT(Player)
 public:
  // What a frame reads comes first, within the component's first cache line, which the tick
  // walk asks for ahead of the tick.
  float speed = 1.0f;  // world units per second
  int life = 1;        // hits by regular enemies it can take
  bool canMove = false;
  bool ThrowWeapon = false;  // carries a weapon thrower

 private:
  enum class Shown : std::uint8_t { kUnknown, kNo, kYes };
  // What the soldier last made its halo and thrower show; unknown until it first does.
  Shown haloShown_ = Shown::kUnknown;
  Shown throwerShown_ = Shown::kUnknown;

 public:
  bool isClonable = true;                          // a positive gate may copy it
  int atk = 1;                                     // damage it does to an obstacle
  engine::Ref<engine::SceneObject> splash;         // shown on every third soldier of a batch
  engine::Ref<PoolManager> pm;                     // its death effects
  engine::Ref<engine::SceneObject> halo;           // shown while it has an extra life
  engine::Ref<engine::SceneObject> weaponThrower;  // shown while ThrowWeapon
  ENGINE_FIELDS(speed, life, atk, canMove, splash, pm, isClonable, ThrowWeapon, halo, weaponThrower)

  void OnFirstFrame() override;
  void OnFrame() override;
  // A soldier switched off while a pipe carries it (the pool clearing for a new line) is let go
  // at once, since the pool may hand it out again within the same step: it must come back without
  // a follower, with its body shown and its collider on.
  void OnDisabled() override;
  // How a carried soldier is let go: the track's pipes install it, since only they know what
  // carrying did to the soldier.
  using LetOut = void (*)(engine::SplineFollower& follower, engine::Collider* collider);
  static void SetLetOutOfCarrier(LetOut letOut) { letOutOfCarrier_ = letOut; }
  void OnCollisionContact(engine::Collision& contact) override;

  void Die();
  void GetForceToObject(engine::SceneObject& obj);
  // Its death effects, looked up unless it has them. The soldier pools link their template once,
  // so that no soldier walks the scene for them.
  PoolManager* EffectPool();

 private:
  static inline LetOut letOutOfCarrier_ = nullptr;

  void ShowPart(engine::Ref<engine::SceneObject>& part, bool shown, Shown& applied);
};
