#include "battle/Player.h"

#include "battle/PushObject.h"
#include "battle/SoldierTags.h"
#include "engine/SplineFollower.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

void Player::OnFirstFrame() { EffectPool(); }

// Looked up on the first frame; a soldier that dies before it has had one looks it up then.
PoolManager* Player::EffectPool() {
  if (!pm) pm = PoolManager::Named(tags::kPlayerEffects);
  return pm.Get();
}

void Player::OnFrame() {
  engine::SceneObject& soldier = Owner();
  if (canMove) Stride::Take(soldier, Stride::Way::kForward, speed, engine::Time::DeltaTime());
  ShowPart(halo, life > 1, haloShown_);
  ShowPart(weaponThrower, ThrowWeapon, throwerShown_);
}

// Only this soldier switches its parts, so a part is reached only when what it should show
// changes: a crowd's every frame then stays off the parts' memory.
void Player::ShowPart(engine::Ref<engine::SceneObject>& part, bool shown, Shown& applied) {
  const Shown wanted = shown ? Shown::kYes : Shown::kNo;
  if (applied == wanted) return;
  if (!part) return;
  part->SetActive(shown);
  applied = wanted;
}

void Player::OnDisabled() {
  engine::SceneObject& soldier = Owner();
  // A soldier switched off inside a pipe comes back from the pool whole.
  auto* follower = soldier.GetComponent<engine::SplineFollower>();
  if (follower != nullptr && letOutOfCarrier_ != nullptr) {
    letOutOfCarrier_(*follower, soldier.GetComponent<engine::CapsuleCollider>());
  }
}

void Player::OnCollisionContact(engine::Collision& contact) {
  engine::SceneObject& other = contact.other.Owner();
  if (other.tag == tags::kObj) {
    GetForceToObject(other);
    Die();
  }
  if (other.tag == tags::kEnemy) {
    life -= 1;
    if (life == 0) Die();
  } else if (other.tag == tags::kBoss) {
    Die();
  }
}

void Player::GetForceToObject(engine::SceneObject& obj) { PushObject(obj, Owner().Forward()); }

void Player::Die() {
  isClonable = false;
  if (PoolManager* effects = EffectPool()) {
    effects->SpawnParticle(Owner().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  if (splash) splash->SetActive(false);
  Owner().SetActive(false);
}
