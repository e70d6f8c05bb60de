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

std::size_t AnimationTrack::SpanAt(float time) const {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& key) { return t < key.time; });
  // The number of keys at or before time: with keys at 0, 1, 1 and 2, time 1 gives span 3, past
  // the jump.
  return static_cast<std::size_t>(next - keys.begin());
}

std::size_t AnimationTrack::SpanAt(float time, std::size_t near) const {
  const auto within = [&](std::size_t span) {
    return (span == 0 || !(time < keys[span - 1].time)) &&
           (span == keys.size() || time < keys[span].time);
  };
  if (near <= keys.size() && within(near)) return near;
  if (near < keys.size() && within(near + 1)) return near + 1;
  return SpanAt(time);
}

glm::vec4 AnimationTrack::SampleSpan(float time, std::size_t span) const {
  ENGINE_ASSERT(!keys.empty() && span <= keys.size());
  if (span == 0) return keys.front().value;
  if (span == keys.size()) return keys.back().value;
  const AnimationKey& from = keys[span - 1];
  if (property == AnimatedProperty::Active) return from.value;
  // The span's next key lies strictly after `time`, which is at or after `from`: no zero length.
  const AnimationKey& next = keys[span];
  const float along = (time - from.time) / (next.time - from.time);
  return glm::mix(from.value, next.value, along);
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property) {
  // Repeated calls with the same path and property add separate tracks; nothing is merged.
  tracks.push_back(AnimationTrack{std::move(path), property, {}});
  return tracks.back();
}

}  // namespace engine
