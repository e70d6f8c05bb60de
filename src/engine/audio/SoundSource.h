// A component that plays one clip through the engine's audio backend, optionally as soon as it
// becomes live, and falls silent when it stops being live.
#pragma once

#include "engine/Component.h"
#include "engine/audio/SoundClip.h"

namespace engine {

class SoundSource : public Component {
  ENGINE_COMPONENT(SoundSource)
 public:
  SoundClipHandle clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnEnable = false;
  bool music = false;  // switched by the music's switch, not the sound effects'
  ENGINE_FIELDS(clip, volume, loop, playOnEnable, music)

  // Starts the clip over from the beginning. Does nothing without a clip or while not live, since
  // nothing would stop a sound started on a source that is already switched off.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Changes the volume of a sound already playing as well, e.g. to fade it.
  void SetVolume(float newVolume);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
};

}  // namespace engine
