#include "engine/audio/SilentAudio.h"

#include "engine/audio/SoundSource.h"

#include <iterator>

namespace engine {

void SilentAudio::StartVoice(SoundSource& source, const SoundClipHandle& clip) {
  voices_[KeyOf(source)] = {RealNow() + static_cast<double>(clip->Seconds()), source.loop};
}

void SilentAudio::Stop(SoundSource& source) { voices_.erase(KeyOf(source)); }

bool SilentAudio::IsPlaying(const SoundSource& source) const {
  auto found = voices_.find(KeyOf(source));
  return found != voices_.end() && Sounding(found->second);
}

void SilentAudio::Forget(SoundSource& source) { voices_.erase(KeyOf(source)); }

void SilentAudio::ReapVoices() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    it = Sounding(it->second) ? std::next(it) : voices_.erase(it);
  }
}

}  // namespace engine
