#include "battle/Enemy.h"

#include "battle/GameManager.h"
#include "battle/LeakerWatch.h"
#include "battle/Player.h"
#include "battle/PushObject.h"
#include "battle/SoldierTags.h"
#include "engine/Haptics.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <string>

namespace {
constexpr glm::vec3 kFacingThePlayer{0.0f, 180.0f, 0.0f};
constexpr int kKillPulseMilliseconds = 15;
// Deaths closer together than this are one batch (a line meeting a wave), felt as one buzz.
constexpr double kKillBatchSeconds = 0.4;

void FeelKill() {
  static double lastPulse = 0.0;
  const double now = engine::Time::RealNow();
  // A clock behind the last pulse belongs to a newer engine: its battles start afresh.
  if (now >= lastPulse && now - lastPulse < kKillBatchSeconds) return;
  lastPulse = now;
  engine::Haptics::Pulse(kKillPulseMilliseconds);
}
}  // namespace

bool Enemy::IsBoss() const { return Owner().tag == tags::kBoss; }

void Enemy::OnFirstFrame() {
  Owner().SetEulerAngles(kFacingThePlayer);
  EffectPool();
  if (const auto* body = Owner().GetComponent<engine::CapsuleCollider>()) {
    bodyRadius_ = body->WorldSegment().radius;
  }
}

// The pool found is kept in `pm`; as long as none is found, the next call looks again.
PoolManager* Enemy::EffectPool() {
  if (!pm) pm = PoolManager::Named(tags::kEnemyEffects);
  return pm.Get();
}

void Enemy::OnFrame() {
  if (canMove) Stride::Take(Owner(), Stride::Way::kBackward, speed, engine::Time::DeltaTime());
  MarkIfLeaking();
}

void Enemy::MarkIfLeaking() {
  LeakerWatch* watch = LeakerWatch::instance.Get();
  if (watch == nullptr) return;
  const glm::vec3 place = Owner().Position();
  const bool leaking = watch->Leaks(place, bodyRadius_);
  if (leaking) watch->CountLeaker(place.z);
  ShowMarker(leaking);
}

void Enemy::ShowMarker(bool shown) {
  if (shown == markerShown_) return;
  if (engine::SceneObject* marker = leakerMarker.Get()) marker->SetActive(shown);
  markerShown_ = shown;
}

void Enemy::OnDisabled() { ShowMarker(false); }

// Only a boss gets here, so running out of life pays the boss's coins whichever contact took the
// last one.
void Enemy::TakeHit(int lives) {
  life -= lives;
  updateText();
  if (life <= 0) Die(kCoinsForABoss);
}

void Enemy::OnCollisionContact(engine::Collision& contact) {
  engine::SceneObject& other = contact.other.Owner();
  if (other.tag == tags::kPlayer) {
    if (!IsBoss()) {
      Die(kCoinsForAnEnemy);
      return;
    }
    const auto* soldier = other.GetComponent<Player>();
    // A soldier that still has its extra life costs the boss two lives, and any other soldier one.
    TakeHit(soldier != nullptr && soldier->life == 2 ? 2 : 1);
  } else if (other.tag == tags::kObj) {
    GetForceToObject(other);
    // A boss only shoves the object aside: switched off with life left, it could never be
    // counted as defeated, and the battle would wait for it for ever.
    if (!IsBoss()) Die(kCoinsForAnEnemy);
  }
}

void Enemy::OnTriggerContact(engine::Collider& other) {
  engine::SceneObject& weapon = other.Owner();
  if (weapon.tag != tags::kShuriken) return;
  if (IsBoss()) {
    TakeHit(1);
  } else {
    Die(kCoinsForAnEnemy);
  }
  // The collider that touched belongs to a child of the thrown object, so the parent is switched
  // off to take the whole weapon out of play.
  if (engine::SceneObject* thrown = weapon.Parent()) thrown->SetActive(false);
}

// Along the way the enemy walks: its forward, since it faces the player's end.
void Enemy::GetForceToObject(engine::SceneObject& obj) { PushObject(obj, Owner().Forward()); }

void Enemy::Die(int money) {
  FeelKill();
  if (PoolManager* effects = EffectPool()) {
    effects->SpawnParticle(Owner().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  if (splash) splash->SetActive(false);
  if (GameManager* battle = GameManager::instance.Get()) {
    const int multiplier =
        battle->bonus.coinMultiplicator > 1 ? battle->bonus.coinMultiplicator : 1;
    battle->SetMoney(battle->Money() + money * multiplier);
  }
  Owner().SetActive(false);
}

void Enemy::updateText() {
  if (txt) txt->text = std::to_string(life);
}
