#include "track/GreenPipeShortcut.h"

#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <glm/vec3.hpp>

// A soldier can only be carried once a pipe has been created, so the soldiers learn then how to be
// let go.
void GreenPipeShortcut::OnCreate() { Player::SetLetOutOfCarrier(&GreenPipeShortcut::LetOut); }

void GreenPipeShortcut::OnTriggerContact(engine::Collider& other) {
  engine::SceneObject& soldier = other.Owner();
  if (soldier.tag != tags::kPlayer) return;
  // A soldier still inside some pipe is already being carried.
  if (soldier.GetComponent<engine::SplineFollower>() != nullptr) return;
  if (y == 0.0f) y = soldier.Position().y;
  auto& follower = soldier.AddComponent<engine::SplineFollower>();
  other.SetEnabled(false);
  follower.spline = spline;
  follower.StartAtNearestPoint();
  follower.speed = kCarrySpeed;
  follower.following = true;
  if (engine::SceneObject* body = soldier.Child(0)) body->SetActive(false);
  StartRoutine(CheckEndReached(follower, other));
}

// A follower gone or switched off means the soldier was let go elsewhere (switched off inside the
// pipe): nothing is left to do for it here.
engine::Routine GreenPipeShortcut::CheckEndReached(engine::Ref<engine::SplineFollower> follower,
                                                   engine::Ref<engine::Collider> collider) {
  while (true) {
    if (!follower || !follower->following) co_return;
    if (follower->Progress() >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  engine::SceneObject& soldier = follower->Owner();
  LetOut(*follower, collider.Get());
  const glm::vec3 exit = soldier.Position();
  soldier.SetPosition({exit.x, y, exit.z});
}

void GreenPipeShortcut::LetOut(engine::SplineFollower& follower, engine::Collider* collider) {
  // Off first, so that a routine still waiting for this soldier lets it be.
  follower.following = false;
  engine::SceneObject& soldier = follower.Owner();
  engine::Destroy(follower);
  if (engine::SceneObject* body = soldier.Child(0)) body->SetActive(true);
  if (collider) collider->SetEnabled(true);
}
