#include "engine/AnimationClip.h"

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
  return static_cast<std::size_t>(next - keys.begin());
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property) {
  tracks.push_back(AnimationTrack{std::move(path), property, {}});
  return tracks.back();
}

}  // namespace engine
