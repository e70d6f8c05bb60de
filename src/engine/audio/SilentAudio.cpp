/*
 * Keeps time instead of making sound: a voice is an end time and a loop flag, judged against the
 * real time that the last Update stored.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/SoundSource.h"

#include <cstdint>

namespace engine {

void SilentAudio::StartVoice(SoundSource& source, const SoundClipHandle& clip) {
  // 22050 samples started at 10.0 end at 10.5.
  const Voice voice{RealNow() + static_cast<double>(clip->Seconds()), source.loop};
  const std::uint64_t key = KeyOf(source);
  // Restarting overwrites the entry, keeping one voice per source.
  if (Voice* playing = voices_.Find(key)) {
    *playing = voice;
  } else {
    voices_.Add(key, voice);
  }
}

void SilentAudio::Stop(SoundSource& source) { voices_.Erase(KeyOf(source)); }

bool SilentAudio::IsPlaying(const SoundSource& source) const {
  const Voice* voice = voices_.Find(KeyOf(source));
  return voice != nullptr && Sounding(*voice);
}

void SilentAudio::Forget(SoundSource& source) { voices_.Erase(KeyOf(source)); }

void SilentAudio::ReapVoices() {
  voices_.EraseIf([this](const Voice& voice) { return !Sounding(voice); });
}

}  // namespace engine
