#include "engine/render/MeshAnimation.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/render/PlacementMatrix.h"

#include <algorithm>
#include <limits>

namespace engine {

int MeshAnimation::AddPart(const MeshPart& part) {
  ENGINE_ASSERT(part.parent < static_cast<int>(parts_.size()),
                "a part's parent is added before it");
  Entry& entry = parts_.emplace_back();
  entry.look = part;
  entry.rotation = RotationFromEulerDegrees(part.eulerAngles);
  for (std::size_t slot = 0; slot < kKeyedProperties; ++slot) {
    entry.tracks[slot].property = static_cast<AnimatedProperty>(slot);
  }
  FindEnd();
  return static_cast<int>(parts_.size()) - 1;
}

std::size_t MeshAnimation::Slot(AnimatedProperty property) {
  const auto slot = static_cast<std::size_t>(property);
  ENGINE_ASSERT(slot < kKeyedProperties, "only a keyed property has a track");
  return std::min(slot, kKeyedProperties - 1);
}

MeshAnimation::Keys MeshAnimation::Track(int part, AnimatedProperty property) {
  ENGINE_ASSERT(part >= 0 && static_cast<std::size_t>(part) < parts_.size(),
                "a track belongs to a part that was added");
  const auto index = static_cast<std::size_t>(part);
  return Keys(*this, index, parts_[index].tracks[Slot(property)]);
}

void MeshAnimation::KeyAdded(std::size_t part, float time) {
  float& last = parts_[part].lastKey;
  // Clamping to 0 keeps a keyed part distinct from the -1 that marks a keyless one.
  last = std::max(last, std::max(time, 0.0f));
  FindEnd();
}

// Animations are built once; drawing reads the end of each of thousands of renderers a frame.
void MeshAnimation::FindEnd() {
  end_ = 0.0f;
  for (std::size_t i = 0; i < parts_.size(); ++i) end_ = std::max(end_, PartEnd(i));
}

const AnimationTrack* MeshAnimation::Keyed(const Entry& entry, AnimatedProperty property) const {
  const AnimationTrack& track = entry.tracks[Slot(property)];
  return track.keys.empty() ? nullptr : &track;
}

float MeshAnimation::PartEnd(std::size_t index) const {
  const Entry& entry = parts_[index];
  // With a parent keyed last at 2, a keyless child ends at 2, but a child keyed last at 3 reports
  // 3.
  if (entry.lastKey >= 0.0f) return entry.lastKey;
  if (entry.look.parent < 0) return std::numeric_limits<float>::infinity();
  return PartEnd(static_cast<std::size_t>(entry.look.parent));
}

MeshPartPose MeshAnimation::PoseAt(std::size_t index, float seconds) const {
  const Entry& entry = parts_[index];
  MeshPartPose pose;
  // The end is exclusive: a part keyed last at 2 is already hidden at exactly 2.
  if (seconds >= PartEnd(index)) return pose;
  if (const AnimationTrack* active = Keyed(entry, AnimatedProperty::Active)) {
    if (!(active->Sample(seconds).x > 0.5f)) return pose;
  }
  const auto sampled = [&](AnimatedProperty property, const glm::vec3& own) {
    const AnimationTrack* track = Keyed(entry, property);
    return track == nullptr ? own : glm::vec3(track->Sample(seconds));
  };
  const AnimationTrack* angles = Keyed(entry, AnimatedProperty::LocalEulerAngles);
  const glm::quat rotation = angles == nullptr
                                 ? entry.rotation
                                 : RotationFromEulerDegrees(glm::vec3(angles->Sample(seconds)));
  const glm::vec3 scale = sampled(AnimatedProperty::LocalScale, entry.look.scale);
  pose.local = PlacementMatrix(sampled(AnimatedProperty::LocalPosition, entry.look.position),
                               rotation, scale);
  const AnimationTrack* tint = Keyed(entry, AnimatedProperty::Color);
  // A keyed colour replaces the part's own tint and is not multiplied by it.
  pose.tint = tint == nullptr ? entry.look.tint : tint->Sample(seconds);
  pose.shown = true;
  return pose;
}

}  // namespace engine
