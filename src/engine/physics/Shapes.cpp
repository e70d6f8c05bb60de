#include "engine/physics/Shapes.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// The object's placement as SceneObject::LocalToWorld gives it, without the 4x4 products: the
// step places every collider each time, and most objects are roots.
struct Affine {
  glm::mat3 linear;
  glm::vec3 origin;
};

Affine WorldAffine(const SceneObject& object) {
  const glm::mat3 rotation = glm::mat3_cast(object.localRotation);
  const glm::vec3 scale = object.localScale;
  const Affine local{glm::mat3(rotation[0] * scale.x, rotation[1] * scale.y, rotation[2] * scale.z),
                     object.localPosition};
  const SceneObject* holder = object.Parent();
  if (holder == nullptr) return local;
  // Pooled objects hang under a holder that is only shifted: the product with its placement
  // is then the shift itself, found without the products.
  if (holder->Parent() == nullptr && holder->OnlyShifted()) {
    return {local.linear, local.origin + holder->localPosition};
  }
  const Affine parent = WorldAffine(*holder);
  return {parent.linear * local.linear, parent.linear * local.origin + parent.origin};
}

glm::vec3 RoundReach(const WorldShape& round) {
  return {round.radius, round.radius + round.halfSpine, round.radius};
}

WorldShape Round(glm::vec3 center, float radius, float halfSpine) {
  WorldShape shape;
  shape.center = center;
  shape.radius = radius;
  shape.halfSpine = halfSpine;
  const glm::vec3 reach = RoundReach(shape);
  shape.min = center - reach;
  shape.max = center + reach;
  return shape;
}

glm::vec3 ToBox(const WorldShape& box, glm::vec3 point) {
  const glm::vec3 offset = point - box.center;
  return {glm::dot(offset, box.axes[0]), glm::dot(offset, box.axes[1]),
          glm::dot(offset, box.axes[2])};
}

glm::vec3 FromBox(const WorldShape& box, glm::vec3 local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

glm::vec3 ClampToBox(const WorldShape& box, glm::vec3 local) {
  return glm::clamp(local, -box.half, box.half);
}

glm::vec3 NearestInBox(const WorldShape& box, glm::vec3 point) {
  return FromBox(box, ClampToBox(box, ToBox(box, point)));
}

bool RoundRound(const WorldShape& a, const WorldShape& b, glm::vec3* point) {
  return RoundsOverlap({a.center, a.radius, a.halfSpine}, {b.center, b.radius, b.halfSpine}, point);
}

float OutsideSquared(glm::vec3 local, glm::vec3 half) {
  const glm::vec3 outside = local - glm::clamp(local, -half, half);
  return glm::dot(outside, outside);
}

// Where along the segment q0 + t d, t in [0, 1], the squared distance to the box (centred, half
// extents `half`, in its own axes) is least. That distance is convex and quadratic between the
// parameters at which the segment crosses a face plane, so the least of the pieces' minima is
// exact.
float NearestSegmentParameter(glm::vec3 q0, glm::vec3 d, glm::vec3 half) {
  float breaks[8];  // kept sorted; 1 is placed last
  int count = 0;
  breaks[count++] = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) continue;
    for (const float face : {-half[axis], half[axis]}) {
      const float t = (face - q0[axis]) / d[axis];
      if (t <= 0.0f || t >= 1.0f) continue;
      int at = count++;
      for (; at > 0 && breaks[at - 1] > t; --at) breaks[at] = breaks[at - 1];
      breaks[at] = t;
    }
  }
  breaks[count++] = 1.0f;
  float best = 0.0f;
  float bestDistance = OutsideSquared(q0, half);
  for (int piece = 0; piece + 1 < count; ++piece) {
    const float from = breaks[piece];
    const float to = breaks[piece + 1];
    const glm::vec3 middle = q0 + d * (0.5f * (from + to));
    float slope = 0.0f;
    float curvature = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      float offset = 0.0f;  // q0 measured from the face plane the piece lies beyond
      if (middle[axis] > half[axis]) {
        offset = q0[axis] - half[axis];
      } else if (middle[axis] < -half[axis]) {
        offset = q0[axis] + half[axis];
      } else {
        continue;
      }
      slope += offset * d[axis];
      curvature += d[axis] * d[axis];
    }
    const float t = curvature > 0.0f ? std::clamp(-slope / curvature, from, to) : to;
    const float distance = OutsideSquared(q0 + d * t, half);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t;
    }
  }
  return best;
}

bool BoxRound(const WorldShape& box, const WorldShape& round, glm::vec3* point) {
  const glm::vec3 bottom = round.center - glm::vec3(0.0f, round.halfSpine, 0.0f);
  const glm::vec3 q0 = ToBox(box, bottom);
  float t = 0.0f;
  if (round.halfSpine > 0.0f) {
    const glm::vec3 up{box.axes[0].y, box.axes[1].y, box.axes[2].y};
    t = NearestSegmentParameter(q0, up * (2.0f * round.halfSpine), box.half);
  }
  const glm::vec3 spine = bottom + glm::vec3(0.0f, 2.0f * round.halfSpine * t, 0.0f);
  const glm::vec3 local = ToBox(box, spine);
  if (OutsideSquared(local, box.half) > round.radius * round.radius) return false;
  if (point != nullptr) *point = FromBox(box, ClampToBox(box, local));
  return true;
}

// Separating axes: the 3 face normals of each box and the 9 products of their edges.
bool BoxBox(const WorldShape& a, const WorldShape& b, glm::vec3* point) {
  // Keeps the edge products of nearly parallel edges from reporting a separation that rounding
  // made up.
  constexpr float kParallel = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  }
  const glm::vec3 offset = b.center - a.center;
  const float t[3] = {glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]),
                      glm::dot(offset, a.axes[2])};
  const glm::vec3& ha = a.half;
  const glm::vec3& hb = b.half;
  for (int i = 0; i < 3; ++i) {
    const float reach = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reach = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reach) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float reach =
          ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach) return false;
    }
  }
  if (point != nullptr) {
    const glm::vec3 onA = NearestInBox(a, b.center);
    *point = 0.5f * (onA + NearestInBox(b, onA));
  }
  return true;
}

}  // namespace

namespace {

// The shape, with the offset of its centre from the object's origin and its reach to the bounds.
WorldShape MakeShape(const Collider& collider, glm::vec3& offset, glm::vec3& reach) {
  const Affine place = WorldAffine(collider.Owner());
  offset = place.linear * collider.center;
  const glm::vec3 center = offset + place.origin;
  const glm::vec3 scale{glm::length(place.linear[0]), glm::length(place.linear[1]),
                        glm::length(place.linear[2])};
  WorldShape shape;
  switch (collider.Shape()) {
    case ColliderShape::kSphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      shape = Round(center, sphere.radius * std::max({scale.x, scale.y, scale.z}), 0.0f);
      reach = RoundReach(shape);
      return shape;
    }
    case ColliderShape::kCapsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const float radius = capsule.radius * std::max(scale.x, scale.z);
      shape = Round(center, radius, std::max(0.0f, capsule.height * scale.y * 0.5f - radius));
      reach = RoundReach(shape);
      return shape;
    }
    case ColliderShape::kBox:
      break;
  }
  const auto& box = static_cast<const BoxCollider&>(collider);
  shape.isBox = true;
  shape.center = center;
  shape.half = glm::abs(box.size) * 0.5f * scale;
  reach = glm::vec3(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // A flattened axis keeps the default direction; it has no extent to place anyway.
    if (scale[axis] > 0.0f) shape.axes[axis] = place.linear[axis] / scale[axis];
    reach += glm::abs(shape.axes[axis]) * shape.half[axis];
  }
  shape.min = center - reach;
  shape.max = center + reach;
  return shape;
}

// Compared as stored, without a branch: a value that is equal but stored otherwise (a zero's
// sign) only has its shape made again, to the same values.
template <class T>
bool SameBytes(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
  std::uint32_t aWords[kWords];
  std::uint32_t bWords[kWords];
  std::memcpy(aWords, &a, sizeof(T));
  std::memcpy(bWords, &b, sizeof(T));
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < kWords; ++i) differ |= aWords[i] ^ bWords[i];
  return differ == 0;
}

}  // namespace

WorldShape ShapeOf(const Collider& collider) {
  glm::vec3 offset;
  glm::vec3 reach;
  return MakeShape(collider, offset, reach);
}

const WorldShape& KeptShape::Update(const Collider& collider) {
  static_assert(offsetof(KeptShape, shape_) == 64 && offsetof(WorldShape, max) + 12 <= 64,
                "the shifted shape's fields share one cache line");
  const SceneObject& object = collider.Owner();
  const SceneObject* holder = object.Parent();
  Hold hold = Hold::kRoot;
  if (holder != nullptr) {
    if (holder->Parent() != nullptr) {
      hold_ = Hold::kUnmade;
      shape_ = ShapeOf(collider);
      return shape_;
    }
    hold = holder->OnlyShifted() ? Hold::kShifted : Hold::kPlaced;
  }
  if (hold == hold_ && OwnKept(collider, object)) {
    switch (hold) {
      case Hold::kRoot:
        return Shift(object.localPosition);
      case Hold::kShifted:
        return Shift(object.localPosition + holder->localPosition);
      case Hold::kPlaced:
        if (PlacedKept(object, *holder)) return shape_;
        break;
      case Hold::kUnmade:
        break;
    }
  }
  glm::vec3 reach;
  shape_ = MakeShape(collider, offset_, reach);
  if (shape_.isBox) boxReach_ = reach;
  Remember(collider, object, hold);
  return shape_;
}

// Everything but the positions and the holder.
bool KeptShape::OwnKept(const Collider& collider, const SceneObject& object) const {
  const bool turned = !SameBytes(object.localRotation, rotation_);
  const bool scaled = !SameBytes(object.localScale, scale_);
  const bool moved = !SameBytes(collider.center, center_);
  const bool same = !(turned | scaled | moved);
  switch (collider.Shape()) {
    case ColliderShape::kSphere:
      return same & (static_cast<const SphereCollider&>(collider).radius == roundSizes_[0]);
    case ColliderShape::kCapsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      return same & (capsule.radius == roundSizes_[0]) & (capsule.height == roundSizes_[1]);
    }
    case ColliderShape::kBox:
      break;
  }
  return same && SameBytes(static_cast<const BoxCollider&>(collider).size, boxSize_);
}

// Under a holder that turns or scales, the shape stays only while nothing of the two moved.
bool KeptShape::PlacedKept(const SceneObject& object, const SceneObject& holder) const {
  return SameBytes(object.localPosition, position_) &&
         SameBytes(holder.localPosition, holderPosition_) &&
         SameBytes(holder.localRotation, holderRotation_) &&
         SameBytes(holder.localScale, holderScale_);
}

// The sums WorldAffine and MakeShape would do, in their order.
const WorldShape& KeptShape::Shift(glm::vec3 origin) {
  shape_.center = offset_ + origin;
  const glm::vec3 reach = shape_.isBox ? boxReach_ : RoundReach(shape_);
  shape_.min = shape_.center - reach;
  shape_.max = shape_.center + reach;
  return shape_;
}

void KeptShape::Remember(const Collider& collider, const SceneObject& object, Hold hold) {
  hold_ = hold;
  rotation_ = object.localRotation;
  scale_ = object.localScale;
  center_ = collider.center;
  switch (collider.Shape()) {
    case ColliderShape::kSphere:
      roundSizes_[0] = static_cast<const SphereCollider&>(collider).radius;
      break;
    case ColliderShape::kCapsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      roundSizes_[0] = capsule.radius;
      roundSizes_[1] = capsule.height;
      break;
    }
    case ColliderShape::kBox:
      boxSize_ = static_cast<const BoxCollider&>(collider).size;
      break;
  }
  if (hold != Hold::kPlaced) return;
  const SceneObject& holder = *object.Parent();
  position_ = object.localPosition;
  holderPosition_ = holder.localPosition;
  holderRotation_ = holder.localRotation;
  holderScale_ = holder.localScale;
}

bool Overlap(const WorldShape& a, const WorldShape& b, glm::vec3* point) {
  if (a.isBox && b.isBox) return BoxBox(a, b, point);
  if (a.isBox) return BoxRound(a, b, point);
  if (b.isBox) return BoxRound(b, a, point);
  return RoundRound(a, b, point);
}

}  // namespace engine
