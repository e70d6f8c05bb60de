// The engine's own physics: the registry of live colliders and the camera ray cast. Contacts and
// rigid bodies build on the same registry.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  PhysicsWorld() { colliders_.reserve(4096); }

  void Add(Collider& collider) { colliders_.push_back(&collider); }
  void Remove(Collider& collider);
  const std::vector<Collider*>& Colliders() const { return colliders_; }

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const;

 private:
  std::vector<Collider*> colliders_;  // live and enabled, in the order they became so
};

class Physics {
 public:
  // Whether ray casts hit trigger colliders; one setting for the whole game.
  static bool queriesHitTriggers;

  // The nearest hit among live colliders not on the ignore-ray-cast layer.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
