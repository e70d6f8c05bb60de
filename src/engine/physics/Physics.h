// The engine's own physics: the registry of live colliders and rigid bodies, the fixed step that
// moves bodies and finds where colliders begin to touch, the delivery of those contacts to both
// parties' components, the layer collision matrix and the camera ray cast.
#pragma once

#include "engine/Ray.h"
#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class RigidBody;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  // Scaled game time per step; a frame runs as many steps as its scaled time holds, up to a cap,
  // and drops the rest so that a slow frame cannot snowball into slower ones.
  static constexpr float kFixedStep = 1.0f / 50.0f;
  static constexpr int kMaxStepsPerFrame = 5;
  // Layers 0..31 take part in the collision matrix; any other layer collides with everything.
  static constexpr int kLayerCount = 32;

  // Whether ray casts hit trigger colliders; one setting for the whole game.
  static bool queriesHitTriggers;

  // The nearest hit among live colliders on layers that ray casts see.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());

  // Colliders on layers a and b (either way round) never make contacts while ignored. The
  // matrix belongs to the running engine and survives scene loads.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // Ray casts pass through colliders on an ignored layer, as they always do through the
  // ignore-ray-cast layer. Like the matrix, the setting belongs to the running engine.
  static void IgnoreLayerInQueries(int layer, bool ignore = true);
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Live colliders and bodies join on becoming live and leave on stopping being so.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  // In no particular order.
  const std::vector<Collider*>& Colliders() const { return colliders_; }

  void IgnoreLayerCollision(int a, int b, bool ignore);
  void IgnoreLayerInQueries(int layer, bool ignore);

  // The side of the square cells of the broad phase, in world units: a little more than the
  // width of the shapes that crowd together works best (the default suits people-sized
  // capsules); shapes wider than two cells are paired by a slower way.
  void SetCellSize(float size);

  // The physics phase of a frame: as many fixed steps as the scaled frame time makes due, each
  // followed by the delivery of its contacts.
  void Advance(float scaledFrameTime, float timeScale);
  int StepsThisFrame() const { return stepsThisFrame_; }

  // One step: bodies move, then the pairs of colliders that overlap now and did not in the
  // previous step are kept as contacts until the next delivery.
  void Step(float stepTime);
  // In the order the colliders of each pair joined the registry. A contact whose parties are not
  // both still live when its turn comes is dropped.
  void DeliverContacts();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const;

 private:
  struct StepState;

  void MoveBodies(float stepTime);
  void Renumber();

  // A collider's object, with its slot in the handle table, which stays while the object lives.
  struct Owner {
    SceneObject* object;
    std::uint32_t slot;
  };

  // Live and enabled colliders, with their objects at the same places (and their kept shapes, in
  // the step's state).
  std::vector<Collider*> colliders_;
  std::vector<Owner> owners_;
  std::vector<RigidBody*> bodies_;  // live
  std::uint32_t nextSerial_ = 1;
  std::array<std::uint64_t, Physics::kLayerCount + 1> layerMasks_;  // last: layers out of range
  std::uint64_t queriedLayers_;  // a bit for each of the masks' layers that ray casts see
  float cellSize_ = 0.7f;
  double accumulator_ = 0.0;
  int stepsThisFrame_ = 0;
  bool delivering_ = false;
  std::unique_ptr<StepState> state_;
};

}  // namespace engine
