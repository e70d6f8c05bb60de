// The engine's one sound output, and the record of every sound it was asked to play, which tests
// and headless runs read in place of listening. Components reach it through Audio().
#pragma once

#include "engine/Object.h"
#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SoundSource;

// One entry of the play record. It holds the clip and a handle, not texts, so that a play in the
// middle of a scene never reaches the heap; the texts are made when someone reads them.
struct PlayedSound {
  long frame;
  SoundClipHandle clip;
  Handle source;

  std::string ClipName() const { return clip ? clip->name : std::string(); }
  // The sound source's Describe(), or "" once it is gone.
  std::string SourceName() const;
};

class AudioBackend {
 public:
  AudioBackend();
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  // Starts the source's clip from its first sample at the source's volume and loop flag; playing
  // a source that is already playing starts it over. Every play is recorded, muted or not.
  // Without a clip nothing happens.
  void Play(SoundSource& source);
  virtual void Stop(SoundSource& source) = 0;
  virtual bool IsPlaying(const SoundSource& source) const = 0;
  // The source is going away: its sound stops and its voice is freed.
  virtual void Forget(SoundSource& source) = 0;

  // Sound effects on or off; voices keep running silently, so that turning sound back on resumes
  // whatever is still playing. Music sources have a switch of their own.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  void SetMusicMuted(bool muted);
  bool MusicMuted() const { return musicMuted_; }
  // Nothing at all is heard while silenced (the player has switched away); voices hold on
  // silently, as when muted.
  void SetSilenced(bool silenced);
  bool Silenced() const { return silenced_; }

  // The source's volume changed while it may be sounding: its voice takes the new one at once.
  virtual void ApplyVolume(const SoundSource& source) { (void)source; }

  // Called by the engine once per frame, right after its clock advances, with that frame's number
  // and real time in seconds. Plays up to the next call are recorded under this frame (plays
  // before the first call, under frame 0), and voices that have ended by now are freed.
  void Update(long frame, double realNow);

  const std::vector<PlayedSound>& Played() const { return played_; }

 protected:
  virtual void StartVoice(SoundSource& source, const SoundClipHandle& clip) = 0;
  virtual void ReapVoices() = 0;
  virtual void ApplyMuted() {}

  long Frame() const { return frame_; }
  double RealNow() const { return realNow_; }
  // The source's volume as a gain: 0..1, and 0 for a value that is not a number.
  static float GainOf(const SoundSource& source);
  // GainOf, or 0 while the source's switch (sound or music) is off.
  float HeardGainOf(const SoundSource& source) const;
  bool MutedFor(bool music) const { return music ? musicMuted_ : muted_; }
  static std::uint64_t KeyOf(const SoundSource& source);

 private:
  std::vector<PlayedSound> played_;
  long frame_ = 0;
  double realNow_ = 0.0;
  bool muted_ = false;
  bool musicMuted_ = false;
  bool silenced_ = false;
};

// The backend of the running game: the one installed, else a silent one shared by the process.
AudioBackend& Audio();
// Makes `backend` the one Audio() returns until it is uninstalled or another is installed. The
// caller keeps ownership and must uninstall it before it goes; backends may be uninstalled in any
// order, and Audio() then returns the newest one still installed (none: the shared silent one).
void InstallAudio(AudioBackend& backend);
void UninstallAudio(AudioBackend& backend);

}  // namespace engine
