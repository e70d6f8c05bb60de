// A fixed set of mesh parts, each placed, turned, scaled, tinted and shown by keys over time:
// what an AnimatedMeshRenderer draws. Content builds one in code and every renderer of it shares
// it, so that a pooled copy holds one pointer and not a tree of objects of its own.
#pragma once

#include "engine/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace engine {

// A part's look and its placement before any key moves it.
struct MeshPart {
  MeshHandle mesh;  // none: a part that only carries the parts placed on it
  MaterialHandle material;
  int parent = -1;  // an earlier part this one is placed on; -1: the renderer's object
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};  // degrees, read as SceneObject::SetEulerAngles reads them
  glm::vec3 scale{1.0f};
  glm::vec4 tint{1.0f};  // times the material's colour
};

// Where and how one part shows at one time.
struct MeshPartPose {
  glm::mat4 local{1.0f};  // in its parent part's space, or the renderer's object's
  glm::vec4 tint{1.0f};
  bool shown = false;
};

class MeshAnimation {
 public:
  // Adds keys to one property of one part, as AnimationTrack::Key does; the animation keeps
  // account of where each part ends, so that drawing need not look through every key for it.
  class Keys {
   public:
    template <class Value>
    Keys& Key(float time, Value value) {
      track_.Key(time, value);
      animation_.KeyAdded(part_, time);
      return *this;
    }

   private:
    friend class MeshAnimation;
    Keys(MeshAnimation& animation, std::size_t part, AnimationTrack& track)
        : animation_(animation), part_(part), track_(track) {}
    MeshAnimation& animation_;
    std::size_t part_;
    AnimationTrack& track_;
  };

  std::string name;

  // Returns the part's index, by which its keys and the parts placed on it name it.
  int AddPart(const MeshPart& part);
  // The keys of one property of a part: LocalPosition, LocalEulerAngles, LocalScale, Color or
  // Active. A keyed property takes the track's value in place of the part's own.
  Keys Track(int part, AnimatedProperty property);

  std::size_t PartCount() const { return parts_.size(); }
  const MeshPart& Part(std::size_t index) const { return parts_[index].look; }
  // A part is gone from its last key on: a keyless part goes with the part it is placed on, and
  // lasts for ever when placed on the object itself.
  float PartEnd(std::size_t index) const;
  // When every part is gone.
  float End() const { return end_; }
  // The part's own pose: past its end or keyed hidden it is not shown. The parts placed on a part
  // that is not shown are not drawn either; the drawing walk sees to that.
  MeshPartPose PoseAt(std::size_t index, float seconds) const;

 private:
  static constexpr std::size_t kKeyedProperties = 5;
  struct Entry {
    MeshPart look;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the part's own angles, turned once
    std::array<AnimationTrack, kKeyedProperties> tracks;
    float lastKey = -1.0f;  // below 0 while the part has no key
  };
  static std::size_t Slot(AnimatedProperty property);
  const AnimationTrack* Keyed(const Entry& entry, AnimatedProperty property) const;
  void KeyAdded(std::size_t part, float time);
  void FindEnd();

  // A deque, so that the track a Keys adds to stays where it is while later parts are added.
  std::deque<Entry> parts_;
  float end_ = 0.0f;
};

using MeshAnimationHandle = std::shared_ptr<const MeshAnimation>;

}  // namespace engine
