// A body that forces move across the ground plane: the physics step turns the forces gathered
// since the last step into velocity, damps it and moves the object. Objects without one are
// placed by game code alone.
#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class RigidBody : public Component {
  ENGINE_COMPONENT(RigidBody)
 public:
  float mass = 1.0f;  // a body without positive mass ignores forces
  float linearDamping = 0.0f;
  // Only x and z move the object; height stays with whoever placed it.
  glm::vec3 velocity{0.0f};
  ENGINE_FIELDS(mass, linearDamping, velocity)

  // Continuous: the sum of the forces added before a step acts over that whole step, adding
  // force x step / mass to the velocity. The vertical part is dropped.
  void AddForce(glm::vec3 force) { force_ += force; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  glm::vec3 force_{0.0f};
  std::int32_t registryIndex_ = -1;
};

}  // namespace engine
