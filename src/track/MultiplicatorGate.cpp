#include "track/MultiplicatorGate.h"

#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "engine/Random.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "track/GateValue.h"

#include <string>

glm::vec3 MultiplicatorGate::GetRandomPositionAround(const glm::vec3& center, float radius) {
  const glm::vec2 offset = engine::Random::InsideUnitCircle() * radius;
  return center + glm::vec3(offset.x, 0.0f, offset.y);
}

void MultiplicatorGate::TakeCardValue(int value) {
  multiplicator = gate_value::Bounded(value);
  if (multiplicator <= gate_value::kDeadAtOrBelow) isDeadGate = true;
}

void MultiplicatorGate::OnFirstFrame() {
  if (isDeadGate) {
    if (multiplicatorText) multiplicatorText->SetEnabled(false);
    if (img) img->SetActive(true);
    return;
  }
  if (multiplicator >= 2) {
    if (multiplicatorText) multiplicatorText->text = "x" + std::to_string(multiplicator);
  } else {
    if (multiplicatorText) multiplicatorText->text = std::to_string(multiplicator);
    isPos = false;
  }
}

void MultiplicatorGate::OnTriggerContact(engine::Collider& other) {
  engine::SceneObject& entering = other.Owner();
  if (entering.tag != tags::kPlayer) return;
  Player* soldier = entering.GetComponent<Player>();
  if (soldier == nullptr) return;
  if (isDeadGate) {
    soldier->Die();
  } else if (isPos) {
    if (multiplicator >= 2 && soldier->isClonable) Multiply(*soldier);
  } else {
    Absorb(*soldier);
  }
}

// Copies are made non-clonable at once, so those that appear inside the gate are not copied again.
void MultiplicatorGate::Multiply(Player& soldier) {
  GameManager* battle = GameManager::instance.Get();
  auto* pool = battle ? battle->PlayerPool() : nullptr;
  soldier.isClonable = false;
  if (pool == nullptr) return;
  const glm::vec3 place = soldier.Owner().Position();
  // The soldier itself counts as one of those leaving, so a value of 3 spawns two copies.
  for (int i = 0; i < multiplicator - 1; ++i) {
    auto* copy = pool->SpawnSoldier(GetRandomPositionAround(place, radius)).GetComponent<Player>();
    if (copy == nullptr) continue;
    copy->life = soldier.life;
    copy->ThrowWeapon = soldier.ThrowWeapon;
    copy->canMove = true;
    if (copy->splash) copy->splash->SetActive(true);
    copy->isClonable = false;
  }
}

void MultiplicatorGate::Absorb(Player& soldier) {
  soldier.Die();
  multiplicator += 1;
  if (multiplicatorText) multiplicatorText->text = std::to_string(multiplicator);
  // Starting from -3, the label goes to -2, then -1, and the third soldier brings it to 0, which
  // spends the gate.
  if (multiplicator >= 0) Spend();
}

// A spent gate stays in the scene, unseen and without a collider.
void MultiplicatorGate::Spend() {
  if (multiplicatorText) multiplicatorText->Owner().SetActive(false);
  engine::SceneObject& gate = Owner();
  if (auto* animation = gate.GetComponent<engine::AnimationPlayer>()) animation->SetEnabled(false);
  if (auto* body = gate.GetComponent<engine::MeshRenderer>()) body->SetEnabled(false);
  if (auto* volume = gate.GetComponent<engine::BoxCollider>()) volume->SetEnabled(false);
  SetEnabled(false);
}
