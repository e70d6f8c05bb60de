#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioBackend.h"

namespace engine {

void SoundSource::Play() {
  if (clip && IsLive()) Audio().Play(*this);
}

void SoundSource::Stop() { Audio().Stop(*this); }

void SoundSource::SetVolume(float newVolume) {
  if (volume == newVolume) return;
  volume = newVolume;
  Audio().ApplyVolume(*this);
}

bool SoundSource::IsPlaying() const { return Audio().IsPlaying(*this); }

void SoundSource::OnEnabled() {
  if (playOnEnable) Play();
}

void SoundSource::OnDisabled() { Stop(); }

// Unlike Stop, Forget also gives up the voice held for this source.
void SoundSource::OnDestroyed() { Audio().Forget(*this); }

}  // namespace engine
