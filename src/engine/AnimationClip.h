// An authored animation: keyed values over time for properties of an object and of the objects
// under it. Content builds clips in code once; every player of the clip shares it.
#pragma once

#include "engine/Assert.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a track drives on its target, and which parts of a key's value it reads.
enum class AnimatedProperty {
  LocalPosition,     // xyz
  LocalEulerAngles,  // xyz degrees, applied about z, then x, then y
  LocalScale,        // xyz
  Color,             // rgba of the first of MeshRenderer, Image, TextLabel, WorldTextLabel
  Active,            // x > 0.5 is active; holds each key's value until the next key
  RectPosition,      // xy of the target's UIRect
  RectRotationY,     // x: degrees of the target's UIRect about its vertical axis
};

struct AnimationKey {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

struct AnimationTrack {
  // Child names from the player's object down, separated by "/"; "" is the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // by time; two keys at one time make a jump

  // Keys may be added in any order. An rgb key is opaque: its alpha is 1.
  AnimationTrack& Key(float time, float value);
  AnimationTrack& Key(float time, glm::vec2 value);
  AnimationTrack& Key(float time, glm::vec3 value);
  AnimationTrack& Key(float time, glm::vec4 value);

  // The value at `time`: linear between keys, stepped for Active, and held before the first key
  // and after the last. The track must have a key.
  glm::vec4 Sample(float time) const { return SampleSpan(time, SpanAt(time)); }

  // The keys' spans: span i lies before key i, so span 0 is before the first key and span
  // keys.size() after the last. Within a span that holds its value (those two, and every span of
  // an Active track) each time samples the same.
  std::size_t SpanAt(float time) const;
  // The same, found in constant time when it is `near` or the span after it, as it is from one
  // frame of play to the next.
  std::size_t SpanAt(float time, std::size_t near) const;
  bool Holds(std::size_t span) const {
    return span == 0 || span == keys.size() || property == AnimatedProperty::Active;
  }
  glm::vec4 SampleSpan(float time, std::size_t span) const;
};

struct AnimationClip {
  std::string name;
  float duration = 0.0f;  // seconds
  bool loop = false;
  // A deque, so the track that Track returned stays valid while later tracks are added.
  std::deque<AnimationTrack> tracks;

  AnimationTrack& Track(std::string path, AnimatedProperty property);
};

using AnimationClipHandle = std::shared_ptr<const AnimationClip>;

// Every playing clip's every track runs these each frame; here they are inlined into the pose.
inline std::size_t AnimationTrack::SpanAt(float time, std::size_t near) const {
  const auto within = [&](std::size_t span) {
    return (span == 0 || !(time < keys[span - 1].time)) &&
           (span == keys.size() || time < keys[span].time);
  };
  if (near <= keys.size() && within(near)) return near;
  if (near < keys.size() && within(near + 1)) return near + 1;
  return SpanAt(time);
}

inline glm::vec4 AnimationTrack::SampleSpan(float time, std::size_t span) const {
  ENGINE_ASSERT(!keys.empty() && span <= keys.size(), "a track is sampled only where it has keys");
  if (span == 0) return keys.front().value;
  if (span == keys.size()) return keys.back().value;
  const AnimationKey& from = keys[span - 1];
  if (property == AnimatedProperty::Active) return from.value;
  // The span's next key lies strictly after `time`, which is at or after `from`: no zero length.
  const AnimationKey& next = keys[span];
  const float along = (time - from.time) / (next.time - from.time);
  return glm::mix(from.value, next.value, along);
}

}  // namespace engine
