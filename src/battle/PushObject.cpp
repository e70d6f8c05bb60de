/*
 * Pushes through the object's rigid body, doing nothing when it has none or no battle is live.
 */
#include "battle/PushObject.h"

#include "battle/GameManager.h"
#include "engine/Time.h"
#include "engine/physics/RigidBody.h"

void PushObject(engine::SceneObject& obj, const glm::vec3& direction) {
  auto* body = obj.GetComponent<engine::RigidBody>();
  if (body == nullptr || !GameManager::instance) return;
  // The length of `direction` scales the push too.
  body->AddForce(direction * GameManager::instance->forceAmount * engine::Time::DeltaTime());
}
