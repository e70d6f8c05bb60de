/*
 * Finds where a ray first meets a box, sphere or capsule, reading the collider's settings and its
 * object's world matrix afresh on each call. The sphere and capsule bring their sizes into world
 * space and share the ray tests at the top, while the box takes the ray into its own space.
 * Enabling a collider registers it with the physics world, whose ray casts go through the
 * registered ones, and disabling takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The quadratic takes the direction's squared length as 1, so the ray must have a unit direction.
// From 5 units before the centre of a sphere of radius 1, b is -5 and c is 24, giving near 4 and
// far 6.
std::optional<float> RaySphere(const Ray& ray, glm::vec3 center, float radius) {
  const glm::vec3 toCenter = ray.origin - center;
  const float b = glm::dot(toCenter, ray.direction);
  const float c = glm::dot(toCenter, toCenter) - radius * radius;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float near = -b - root;
  const float far = -b + root;
  if (far < 0.0f) return std::nullopt;
  return near >= 0.0f ? near : 0.0f;  // a ray starting inside hits at once
}

// An upright cylinder between two heights, without its caps.
std::optional<float> RayUprightCylinder(const Ray& ray, glm::vec3 base, float height,
                                        float radius) {
  const glm::vec2 origin{ray.origin.x - base.x, ray.origin.z - base.z};
  const glm::vec2 direction{ray.direction.x, ray.direction.z};
  // Flattened to the ground, the direction may be shorter than 1, so here the quadratic keeps its
  // leading factor.
  const float a = glm::dot(direction, direction);
  // A nearly vertical ray would divide by almost zero; in a capsule the caps answer for it.
  if (a < 1e-12f) return std::nullopt;
  const float b = glm::dot(origin, direction);
  const float c = glm::dot(origin, origin) - radius * radius;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.0f) return std::nullopt;
  const float distance = (-b - std::sqrt(discriminant)) / a;
  if (distance < 0.0f) return std::nullopt;
  const float y = ray.origin.y + ray.direction.y * distance - base.y;
  if (y < 0.0f || y > height) return std::nullopt;
  return distance;
}

float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

void Collider::OnEnabled() { Engine::Current().Physics().Add(*this); }

void Collider::OnDisabled() { Engine::Current().Physics().Remove(*this); }

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  const glm::mat4 toWorld = Owner().LocalToWorld();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
  // The zero w keeps the object's translation out of the direction.
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = size * 0.5f;
  // Starting from 0 makes a ray from inside hit at once and rejects a box behind the ray, where
  // leave turns negative.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces, the ray misses unless it already runs between them.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
      continue;
    }
    // For size 1 at scale 2, a world ray along x from -5 has local origin -2.5 and direction 0.5,
    // so it enters at 4 and leaves at 6.
    float t0 = (-half[axis] - origin[axis]) / direction[axis];
    float t1 = (half[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // The local parameter measures local direction lengths; convert to world distance.
  const glm::vec3 worldHit =
      glm::vec3(toWorld * glm::vec4(origin + center + direction * enter, 1.0f));
  return glm::length(worldHit - ray.origin);
}

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
  const SceneObject& object = Owner();
  const glm::vec3 worldCenter = glm::vec3(object.LocalToWorld() * glm::vec4(center, 1.0f));
  const glm::vec3 scale = glm::vec3(glm::length(glm::vec3(object.LocalToWorld()[0])),
                                    glm::length(glm::vec3(object.LocalToWorld()[1])),
                                    glm::length(glm::vec3(object.LocalToWorld()[2])));
  return RaySphere(ray, worldCenter, radius * MaxAbs(scale));
}

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
  const glm::mat4 toWorld = Owner().LocalToWorld();
  const glm::vec3 worldCenter = glm::vec3(toWorld * glm::vec4(center, 1.0f));
  const float scaleX = glm::length(glm::vec3(toWorld[0]));
  const float scaleY = glm::length(glm::vec3(toWorld[1]));
  const float scaleZ = glm::length(glm::vec3(toWorld[2]));
  const float worldRadius = radius * std::max(scaleX, scaleZ);
  // With height 2, radius 0.5 and no scaling, the cap centres lie 0.5 from the middle. A capsule
  // shorter than its own width becomes a sphere.
  const float halfSpine = std::max(0.0f, height * scaleY * 0.5f - worldRadius);
  return {worldCenter - glm::vec3(0, halfSpine, 0), worldCenter + glm::vec3(0, halfSpine, 0),
          worldRadius};
}

std::optional<float> CapsuleCollider::Intersect(const Ray& ray) const {
  const Segment spine = WorldSegment();
  std::optional<float> best =
      RayUprightCylinder(ray, spine.bottom, spine.top.y - spine.bottom.y, spine.radius);
  // Whole spheres serve as caps: their inner halves lie within the capsule, so from outside the
  // smallest distance is still its surface.
  for (const glm::vec3& cap : {spine.bottom, spine.top}) {
    const std::optional<float> hit = RaySphere(ray, cap, spine.radius);
    if (hit && (!best || *hit < *best)) best = hit;
  }
  return best;
}

}  // namespace engine
