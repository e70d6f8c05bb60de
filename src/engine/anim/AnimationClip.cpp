#include "engine/anim/AnimationClip.h"

#include "engine/Assert.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

AnimationTrack& AnimationTrack::Key(float time, float value) {
  return Key(time, glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

AnimationTrack& AnimationTrack::Key(float time, glm::vec2 value) {
  return Key(time, glm::vec4(value, 0.0f, 0.0f));
}

AnimationTrack& AnimationTrack::Key(float time, glm::vec3 value) {
  return Key(time, glm::vec4(value, 1.0f));
}

AnimationTrack& AnimationTrack::Key(float time, glm::vec4 value) {
  // After any keys at the same time, so that authoring two keys at one time makes a jump.
  auto at = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AnimationKey& key) { return t < key.time; });
  keys.insert(at, AnimationKey{time, value});
  return *this;
}

glm::vec4 AnimationTrack::Sample(float time) const {
  ENGINE_ASSERT(!keys.empty());
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& key) { return t < key.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const AnimationKey& from = *(next - 1);
  if (property == AnimatedProperty::Active) return from.value;
  // upper_bound puts `next` strictly after `time`, which is at or after `from`: no zero span.
  const float along = (time - from.time) / (next->time - from.time);
  return glm::mix(from.value, next->value, along);
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property) {
  tracks.push_back(AnimationTrack{std::move(path), property, {}});
  return tracks.back();
}

}  // namespace engine
