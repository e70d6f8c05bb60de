// Plays an animation clip on its object and the objects under it: each frame moves the clip's time
// on and sets every animated property to the clip's value at that time. A value that holds still
// (before a track's first key, after its last, between the steps of an Active track) is set when
// play starts or reaches it, and not again every frame while it holds, unless two tracks drive
// the same property.
#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class AnimationPlayer : public Component {
  ENGINE_COMPONENT(AnimationPlayer)
 public:
  AnimationClipHandle clip;
  bool playOnEnable = true;
  float speed = 1.0f;  // below 0 plays backwards
  // Game time stops when the game is paused (time scale 0); real time keeps screens shown over
  // the pause moving.
  bool useRealTime = false;
  float time = 0.0f;     // seconds into the clip
  bool playing = false;  // start it with Play: a stopped player leaves the frame ticks
  ENGINE_FIELDS(clip, playOnEnable, speed, useRealTime, time, playing)

  void Play();  // from the start
  void Stop();  // the targets keep the pose they have
  bool IsPlaying() const { return playing && clip != nullptr; }

  // Targets are looked up by path once and then kept; after objects under the player are renamed
  // or replaced, this makes the next evaluation look them up again. A target that is destroyed is
  // looked up again by itself, once.
  void Rebind();
  // Puts every target in the clip's pose at `seconds` now, playing or not; leaves `time` alone.
  void Evaluate(float seconds);

  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  // Where a track's value goes: the kind of object a binding's target is and which of its fields.
  enum class Slot : std::uint8_t {
    None,  // the path or the component it needs was not there
    Object,
    Rect,
    MeshTint,
    ImageColor,
    TextColor,
    WorldTextColor,
  };
  // What a frame reads of every track is kept small and apart from the targets, which only a
  // track whose value is set reads. A span past the last one a byte holds is never taken for
  // unchanged.
  static constexpr std::uint8_t kUnposed = 0xFF;
  struct Binding {
    Slot slot = Slot::None;
    std::uint8_t span = kUnposed;  // the track's span that the target shows, after a pose
    bool shared = false;           // another track drives the same property of the same target
    bool lost = false;             // the target was destroyed: its path is looked up again
  };
  // The target is a plain pointer, used only while no object has been destroyed since it was
  // found: looking a handle up each frame would read one scattered slot of the handle table per
  // track. The handle tells, after objects were destroyed, whether the target is still there.
  struct BindingAt {
    Binding& binding;
    Object*& target;
    Handle& handle;
  };
  struct ExtraBinding {
    Binding binding;
    Object* target = nullptr;
    Handle handle;
  };
  struct Found {
    Object* target = nullptr;
    Slot slot = Slot::None;
  };

  Found Resolve(const AnimationTrack& track) const;
  static Found FoundOn(SceneObject* object, const AnimationTrack& track);
  BindingAt At(std::size_t index);
  static void Keep(const BindingAt& at, Found found);
  void Bind(const AnimationClip& bound);
  void ForgetDestroyedTargets();
  // Only the tracks whose value may differ from the one they set last, unless `whole`.
  void Pose(float seconds, bool whole);
  // The track's value is already shown and stays so: a span that holds, set last time.
  static bool Unchanged(const AnimationTrack& track, const Binding& binding, std::size_t span) {
    return span == binding.span && span != kUnposed && track.Holds(span) && !binding.shared;
  }
  static void Apply(const AnimationTrack& track, Slot slot, Object& target, glm::vec4 value);

  // What every frame reads comes first: the frame walk asks for a component's first two cache
  // lines ahead of its tick.
  AnimationClipHandle boundClip_;
  std::uint64_t checkedAt_ = 0;  // the destroyed count when every target was last known there
  bool stale_ = true;
  bool wholePose_ = true;  // the next frame sets every property: play has just (re)started
  // One binding per track of boundClip_. Most clips drive a handful of properties; theirs live
  // inside the player, so that an object first shown during play never reaches the heap.
  static constexpr std::size_t kInlineBindings = 16;
  std::array<Binding, kInlineBindings> bindings_{};
  std::array<Object*, kInlineBindings> targets_{};
  std::array<Handle, kInlineBindings> handles_{};
  std::vector<ExtraBinding> extraBindings_;  // the tracks after the first kInlineBindings
};

}  // namespace engine
