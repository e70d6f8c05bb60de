#include "engine/anim/AnimationPlayer.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldTextLabel.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Inactive children count: an Active track has to be able to switch an object back on.
SceneObject* FindByPath(SceneObject& from, std::string_view path) {
  SceneObject* at = &from;
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    SceneObject* next = nullptr;
    for (std::size_t i = 0; i < at->ChildCount() && next == nullptr; ++i) {
      if (at->Child(i)->name == name) next = at->Child(i);
    }
    at = next;
  }
  return at;
}

void ApplyToObject(SceneObject& object, AnimatedProperty property, const glm::vec4& value) {
  switch (property) {
    case AnimatedProperty::LocalPosition:
      object.localPosition = glm::vec3(value);
      break;
    case AnimatedProperty::LocalEulerAngles:
      object.localRotation = RotationFromEulerDegrees(glm::vec3(value));
      break;
    case AnimatedProperty::LocalScale:
      object.localScale = glm::vec3(value);
      break;
    case AnimatedProperty::Active:
      object.SetActive(value.x > 0.5f);
      break;
    default:
      break;
  }
}

// In [0, length): a clip that wraps at its end.
float Wrap(float seconds, float length) {
  float wrapped = std::fmod(seconds, length);
  if (wrapped < 0.0f) wrapped += length;
  return wrapped < length ? wrapped : 0.0f;
}

}  // namespace

void AnimationPlayer::Play() {
  time = 0.0f;
  playing = true;
  SetFrameTicks(true);
  // What was shown may have been changed while the clip did not play.
  wholePose_ = true;
}

void AnimationPlayer::Stop() { playing = false; }

void AnimationPlayer::Rebind() { stale_ = true; }

// Pooled objects are made before play starts and first shown during it; room for the bindings
// now keeps that first showing off the heap. Clips of a few tracks need no room at all.
void AnimationPlayer::OnCreate() {
  if (clip && clip->tracks.size() > kInlineBindings) {
    extraBindings_.reserve(clip->tracks.size() - kInlineBindings);
  }
}

void AnimationPlayer::OnEnabled() {
  wholePose_ = true;
  if (playOnEnable) Play();
}

void AnimationPlayer::OnFrame() {
  if (!IsPlaying()) {
    // A finished clip waits for Play off the tick walk: a crowd's spent pooled effects are many.
    if (!playing) SetFrameTicks(false);
    return;
  }
  const float step = (useRealTime ? Time::RealDeltaTime() : Time::DeltaTime()) * speed;
  const float length = std::max(clip->duration, 0.0f);
  float next = time + step;
  if (clip->loop) {
    next = length > 0.0f ? Wrap(next, length) : 0.0f;
  } else if (next >= length || (step < 0.0f && next <= 0.0f)) {
    next = std::clamp(next, 0.0f, length);
    // Before the pose goes out, so that a hook it sets off may start the clip again.
    playing = false;
  }
  time = next;
  Pose(time, std::exchange(wholePose_, false));
  if (!playing) SetFrameTicks(false);
}

AnimationPlayer::Found AnimationPlayer::Resolve(const AnimationTrack& track) const {
  return FoundOn(FindByPath(Owner(), track.path), track);
}

AnimationPlayer::Found AnimationPlayer::FoundOn(SceneObject* object, const AnimationTrack& track) {
  if (object == nullptr) return {};
  switch (track.property) {
    case AnimatedProperty::RectPosition:
    case AnimatedProperty::RectRotationY:
      if (auto* rect = object->GetComponent<UIRect>()) return {rect, Slot::Rect};
      return {};
    case AnimatedProperty::Color:
      if (auto* mesh = object->GetComponent<MeshRenderer>()) return {mesh, Slot::MeshTint};
      if (auto* image = object->GetComponent<Image>()) return {image, Slot::ImageColor};
      if (auto* text = object->GetComponent<TextLabel>()) return {text, Slot::TextColor};
      if (auto* label = object->GetComponent<WorldTextLabel>()) {
        return {label, Slot::WorldTextColor};
      }
      return {};
    default:
      return {object, Slot::Object};
  }
}

AnimationPlayer::BindingAt AnimationPlayer::At(std::size_t index) {
  if (index < kInlineBindings) return {bindings_[index], targets_[index], handles_[index]};
  ExtraBinding& extra = extraBindings_[index - kInlineBindings];
  return {extra.binding, extra.target, extra.handle};
}

// Whether the track shares its property with another stays as it was.
void AnimationPlayer::Keep(const BindingAt& at, Found found) {
  at.binding.slot = found.slot;
  at.binding.span = kUnposed;
  at.binding.lost = false;
  at.target = found.target;
  at.handle = found.target != nullptr ? found.target->GetHandle() : Handle{};
}

void AnimationPlayer::Bind(const AnimationClip& bound) {
  stale_ = false;
  checkedAt_ = Object::DestroyedCount();
  extraBindings_.clear();
  // Clips list a part's tracks together: its path is looked up once for all of them.
  const std::string* foundPath = nullptr;
  SceneObject* found = nullptr;
  for (std::size_t i = 0; i < bound.tracks.size(); ++i) {
    const AnimationTrack& track = bound.tracks[i];
    if (foundPath == nullptr || *foundPath != track.path) {
      foundPath = &track.path;
      found = FindByPath(Owner(), track.path);
    }
    if (i >= kInlineBindings) extraBindings_.emplace_back();
    const BindingAt at = At(i);
    at.binding.shared = false;
    Keep(at, FoundOn(found, track));
    // The later of two tracks on one property wins each frame, so neither may skip a frame.
    for (std::size_t j = 0; j < i && at.binding.slot != Slot::None; ++j) {
      const BindingAt earlier = At(j);
      if (earlier.target == at.target && bound.tracks[j].property == track.property) {
        earlier.binding.shared = at.binding.shared = true;
      }
    }
  }
}

void AnimationPlayer::Evaluate(float seconds) { Pose(seconds, true); }

void AnimationPlayer::Pose(float seconds, bool whole) {
  const AnimationClip* evaluated = clip.get();
  if (evaluated == nullptr) return;
  if (stale_ || boundClip_ != clip) {
    boundClip_ = clip;
    Bind(*evaluated);
  }
  // Only an Active key runs other code, the hooks of what it switches, and a hook may replace
  // `clip`: from the first such key on the clip is held here, so that its tracks stay. Holding it
  // on every pose would cost a count up and down on the clip that every player shares.
  AnimationClipHandle held;
  std::size_t i = 0;
  for (const AnimationTrack& track : evaluated->tracks) {
    const std::size_t index = i++;
    // A hook run by an earlier track may have bound the player to another clip.
    if (boundClip_.get() != evaluated) return;
    const BindingAt at = At(index);
    Binding& binding = at.binding;
    if (binding.slot == Slot::None || track.keys.empty()) continue;
    if (checkedAt_ != Object::DestroyedCount()) ForgetDestroyedTargets();
    if (binding.lost) {
      Keep(at, Resolve(track));
      if (binding.slot == Slot::None) continue;
    }
    const std::size_t span = track.SpanAt(seconds, binding.span);
    if (!whole && Unchanged(track, binding, span)) continue;
    binding.span = static_cast<std::uint8_t>(std::min<std::size_t>(span, kUnposed));
    if (track.property == AnimatedProperty::Active && !held) held = boundClip_;
    Apply(track, binding.slot, *at.target, track.SampleSpan(seconds, span));
  }
}

// Pooled effects are switched off, not destroyed, so in a running scene this is seldom needed.
void AnimationPlayer::ForgetDestroyedTargets() {
  checkedAt_ = Object::DestroyedCount();
  const auto forget = [](Binding& binding, Handle handle) {
    if (binding.slot != Slot::None && Object::Resolve(handle) == nullptr) binding.lost = true;
  };
  for (std::size_t i = 0; i < kInlineBindings; ++i) forget(bindings_[i], handles_[i]);
  for (ExtraBinding& extra : extraBindings_) forget(extra.binding, extra.handle);
}

// The value comes in registers: through memory it would be written in halves and read whole,
// which the processor cannot forward, and a crowd's effects set thousands of values a frame.
void AnimationPlayer::Apply(const AnimationTrack& track, Slot slot, Object& target,
                            glm::vec4 value) {
  switch (slot) {
    case Slot::Object:
      ApplyToObject(static_cast<SceneObject&>(target), track.property, value);
      break;
    case Slot::Rect: {
      auto& rect = static_cast<UIRect&>(target);
      if (track.property == AnimatedProperty::RectPosition) {
        rect.position = glm::vec2(value);
      } else {
        rect.rotationY = value.x;
      }
      break;
    }
    case Slot::MeshTint:
      static_cast<MeshRenderer&>(target).tint = value;
      break;
    case Slot::ImageColor:
      static_cast<Image&>(target).color = value;
      break;
    case Slot::TextColor:
      static_cast<TextLabel&>(target).color = value;
      break;
    case Slot::WorldTextColor:
      static_cast<WorldTextLabel&>(target).color = value;
      break;
    case Slot::None:
      break;
  }
}

}  // namespace engine
