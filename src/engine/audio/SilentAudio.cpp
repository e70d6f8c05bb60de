#include "engine/audio/SilentAudio.h"

#include "engine/audio/SoundSource.h"

#include <algorithm>

namespace engine {

SilentAudio::Voice* SilentAudio::Find(std::uint64_t source) {
  auto found = std::find_if(voices_.begin(), voices_.end(),
                            [source](const Voice& voice) { return voice.source == source; });
  return found == voices_.end() ? nullptr : &*found;
}

const SilentAudio::Voice* SilentAudio::Find(std::uint64_t source) const {
  return const_cast<SilentAudio*>(this)->Find(source);
}

void SilentAudio::Erase(std::uint64_t source) {
  std::erase_if(voices_, [source](const Voice& voice) { return voice.source == source; });
}

void SilentAudio::StartVoice(SoundSource& source, const SoundClipHandle& clip) {
  const Voice voice{KeyOf(source), RealNow() + static_cast<double>(clip->Seconds()), source.loop};
  if (Voice* playing = Find(voice.source)) {
    *playing = voice;
  } else {
    voices_.push_back(voice);
  }
}

void SilentAudio::Stop(SoundSource& source) { Erase(KeyOf(source)); }

bool SilentAudio::IsPlaying(const SoundSource& source) const {
  const Voice* voice = Find(KeyOf(source));
  return voice != nullptr && Sounding(*voice);
}

void SilentAudio::Forget(SoundSource& source) { Erase(KeyOf(source)); }

void SilentAudio::ReapVoices() {
  std::erase_if(voices_, [this](const Voice& voice) { return !Sounding(voice); });
}

}  // namespace engine
