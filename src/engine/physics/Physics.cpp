#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace engine {

bool Physics::queriesHitTriggers = false;

void PhysicsWorld::Remove(Collider& collider) {
  auto found = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (found != colliders_.end()) colliders_.erase(found);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) const {
  bool found = false;
  float nearest = maxDistance;
  for (Collider* collider : colliders_) {
    if (collider->Owner().layer == kIgnoreRaycastLayer) continue;
    if (collider->isTrigger && !hitTriggers) continue;
    const std::optional<float> distance = collider->Intersect(ray);
    if (!distance || *distance > nearest) continue;
    nearest = *distance;
    hit = {collider, ray.origin + ray.direction * *distance, *distance};
    found = true;
  }
  return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return Engine::Current().Physics().Raycast(ray, hit, maxDistance, queriesHitTriggers);
}

}  // namespace engine
