// The audio backend for headless runs and machines without a sound device: nothing is heard,
// but plays are recorded, and each sound counts as playing for its clip's length of real time.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

#include <cstddef>

namespace engine {

class SilentAudio final : public AudioBackend {
 public:
  void Stop(SoundSource& source) override;
  bool IsPlaying(const SoundSource& source) const override;
  void Forget(SoundSource& source) override;

  // Voices held, playing or not yet reaped; a source that is gone must not hold one.
  std::size_t VoiceCount() const { return voices_.Size(); }

 protected:
  void StartVoice(SoundSource& source, const SoundClipHandle& clip) override;
  void ReapVoices() override;

 private:
  struct Voice {
    double endsAt;  // real time; never reached while looping
    bool loop;
  };

  bool Sounding(const Voice& voice) const { return voice.loop || RealNow() < voice.endsAt; }

  VoiceTable<Voice> voices_;
};

}  // namespace engine
