// The shapes that physics and pointer ray casts see: an oriented box, a sphere and an upright
// capsule, each placed by its object's world transform. A trigger collider reports overlaps but
// never blocks; a disabled one is ignored by everything.
#pragma once

#include "engine/Component.h"
#include "engine/Ray.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace engine {

// Objects on this layer are never hit by ray casts.
inline constexpr int kIgnoreRaycastLayer = 2;

enum class ColliderShape : std::uint8_t { kBox, kSphere, kCapsule };

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's own space

  ColliderShape Shape() const { return shape_; }

  // Distance along the ray to the first hit of the shape, if any.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  friend class PhysicsWorld;

  ColliderShape shape_;
  std::int32_t registryIndex_ = -1;  // its slot in the physics registry while live
  std::uint32_t serial_ = 0;         // when it joined the registry, for a stable contact order
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  BoxCollider() : Collider(ColliderShape::kBox) {}
  glm::vec3 size{1.0f};  // in the object's own space
  ENGINE_FIELDS(isTrigger, center, size)
  std::optional<float> Intersect(const Ray& ray) const override;
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  SphereCollider() : Collider(ColliderShape::kSphere) {}
  float radius = 0.5f;  // scaled by the largest axis of the object's scale
  ENGINE_FIELDS(isTrigger, center, radius)
  std::optional<float> Intersect(const Ray& ray) const override;
};

// Stands along world up whatever its object's rotation, as people standing do.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  CapsuleCollider() : Collider(ColliderShape::kCapsule) {}
  float radius = 0.5f;  // scaled by the larger horizontal scale
  float height = 2.0f;  // tip to tip, scaled by the vertical scale
  ENGINE_FIELDS(isTrigger, center, radius, height)
  std::optional<float> Intersect(const Ray& ray) const override;

  struct Segment {
    glm::vec3 bottom;  // centre of the lower cap
    glm::vec3 top;     // centre of the upper cap
    float radius;
  };
  Segment WorldSegment() const;
};

}  // namespace engine
