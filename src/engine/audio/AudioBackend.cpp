#include "engine/audio/AudioBackend.h"

#include "engine/audio/SoundSource.h"

namespace engine {
namespace {
constexpr std::size_t kPlayedKept = 4096;
}  // namespace

std::string PlayedSound::SourceName() const {
  const Object* object = Object::Resolve(source);
  return object ? object->Describe() : std::string();
}

AudioBackend::AudioBackend() { played_.reserve(kPlayedKept); }

void AudioBackend::Play(SoundSource& source) {
  if (!source.clip) return;
  // The record is for tests and bug reports; a long session keeps only the recent plays.
  if (played_.size() >= kPlayedKept)
    played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
  // Recorded before the voice starts, so a play counts even if StartVoice makes no sound.
  played_.push_back({frame_, source.clip, source.GetHandle()});
  StartVoice(source, source.clip);
}

void AudioBackend::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  ApplyMuted();
}

void AudioBackend::SetMusicMuted(bool muted) {
  if (musicMuted_ == muted) return;
  musicMuted_ = muted;
  ApplyMuted();
}

void AudioBackend::SetSilenced(bool silenced) {
  if (silenced_ == silenced) return;
  silenced_ = silenced;
  ApplyMuted();
}

void AudioBackend::Update(long frame, double realNow) {
  frame_ = frame;
  realNow_ = realNow;
  ReapVoices();
}

float AudioBackend::GainOf(const SoundSource& source) {
  const float volume = source.volume;
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(volume > 0.0f)) return 0.0f;
  return volume < 1.0f ? volume : 1.0f;
}

float AudioBackend::HeardGainOf(const SoundSource& source) const {
  return MutedFor(source.music) ? 0.0f : GainOf(source);
}

std::uint64_t AudioBackend::KeyOf(const SoundSource& source) {
  const Handle handle = source.GetHandle();
  // Index 2 with generation 5 gives 0x200000005.
  return (std::uint64_t{handle.index} << 32) | handle.generation;
}

}  // namespace engine
