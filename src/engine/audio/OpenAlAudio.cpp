#include "engine/audio/OpenAlAudio.h"

#include "engine/audio/SoundSource.h"
#include "engine/audio/VoiceTable.h"

#include <al.h>
#include <alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unordered_map>

namespace engine {
namespace {

const char* ErrorName(int code) {
  switch (code) {
    case AL_INVALID_NAME:
      return "invalid name";
    case AL_INVALID_ENUM:
      return "invalid enum";
    case AL_INVALID_VALUE:
      return "invalid value";
    case AL_INVALID_OPERATION:
      return "invalid operation";
    case AL_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return "unknown error";
  }
}

const char* ContextErrorName(ALCenum code) {
  switch (code) {
    case ALC_INVALID_DEVICE:
      return "invalid device";
    case ALC_INVALID_CONTEXT:
      return "invalid context";
    case ALC_INVALID_ENUM:
      return "invalid enum";
    case ALC_INVALID_VALUE:
      return "invalid value";
    case ALC_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return "unknown error";
  }
}

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  ~OpenAlBackend() override {
    for (const auto& entry : voices_.Entries()) Release(entry.voice.name);
    for (const auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void Stop(SoundSource& source) override {
    if (const Voice* voice = voices_.Find(KeyOf(source))) alSourceStop(voice->name);
  }

  bool IsPlaying(const SoundSource& source) const override {
    const Voice* voice = voices_.Find(KeyOf(source));
    return voice != nullptr && State(voice->name) == AL_PLAYING;
  }

  void Forget(SoundSource& source) override {
    const std::uint64_t key = KeyOf(source);
    const Voice* voice = voices_.Find(key);
    if (voice == nullptr) return;
    Release(voice->name);
    voices_.Erase(key);
  }

  void ApplyVolume(const SoundSource& source) override {
    Voice* voice = voices_.Find(KeyOf(source));
    if (voice == nullptr) return;
    voice->gain = GainOf(source);
    alSourcef(voice->name, AL_GAIN, HeardGainOf(source));
  }

 protected:
  void StartVoice(SoundSource& source, const SoundClipHandle& clip) override {
    if (clip->samples.empty()) {
      Stop(source);  // starting over a clip of no length ends at once
      return;
    }
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    Voice* found = VoiceFor(source);
    if (found == nullptr) return;
    found->music = source.music;
    found->gain = GainOf(source);
    const ALuint voice = found->name;
    // A source takes a new buffer only when stopped, and a stopped source plays from the start.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, HeardGainOf(source));
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
  }

  void ReapVoices() override {
    voices_.EraseIf([](const Voice& voice) {
      if (State(voice.name) != AL_STOPPED) return false;
      Release(voice.name);
      return true;
    });
  }

  // The listener's gain scales every voice, so silencing leaves each voice's own gain alone; the
  // switches of sound and music each reach only their own voices.
  void ApplyMuted() override {
    alListenerf(AL_GAIN, Silenced() ? 0.0f : 1.0f);
    for (const auto& entry : voices_.Entries()) {
      const Voice& voice = entry.voice;
      alSourcef(voice.name, AL_GAIN, MutedFor(voice.music) ? 0.0f : voice.gain);
    }
  }

 private:
  struct Voice {
    ALuint name;
    float gain;  // the source's own, at its last start or volume change
    bool music;
  };

  struct CachedBuffer {
    // Held so that the address keying this entry cannot pass to another clip while cached.
    SoundClipHandle clip;
    ALuint buffer;
  };

  static ALint State(ALuint voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
  }

  static void Release(ALuint voice) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
  }

  // 0 when the upload failed.
  ALuint BufferFor(const SoundClipHandle& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.buffer;
    alGetError();  // so that the check below sees only this upload's errors
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                 SoundClip::kSampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
      ReportOnce("uploading clip '" + clip->name + "'", error);
      alDeleteBuffers(1, &buffer);  // deleting name 0, if none was made, is allowed
      return 0;
    }
    buffers_.emplace(clip.get(), CachedBuffer{clip, buffer});
    return buffer;
  }

  // None when no more sources can be made.
  Voice* VoiceFor(const SoundSource& source) {
    const std::uint64_t key = KeyOf(source);
    if (Voice* voice = voices_.Find(key)) return voice;
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
      ReportOnce("making a voice for " + source.Describe(), error);
      return nullptr;
    }
    return &voices_.Add(key, Voice{voice, GainOf(source), source.music});
  }

  // One line is enough to show that sound is broken; a failing call repeats every frame.
  void ReportOnce(const std::string& what, ALenum error) {
    if (reported_) return;
    reported_ = true;
    std::fprintf(stderr, "audio: %s failed: OpenAL %s (further audio errors are not reported)\n",
                 what.c_str(), ErrorName(error));
  }

  ALCdevice* device_;
  ALCcontext* context_;
  VoiceTable<Voice> voices_;
  std::unordered_map<const SoundClip*, CachedBuffer> buffers_;
  bool reported_ = false;
};

// While it lives, whatever is written to standard error goes nowhere. Opening a device makes
// OpenAL try its back ends in turn, and the sound libraries under them (ALSA's above all) print
// every failure on their way; the game's own one line says what matters.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~StandardErrorSilenced() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenAlAudio::Open(std::string& error) {
  // OpenAL Soft's own log, which it reads on first use; a value set by the user is kept, so that
  // sound can still be debugged.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* device = nullptr;
  {
    const StandardErrorSilenced quiet;
    device = alcOpenDevice(nullptr);
  }
  if (device == nullptr) {
    // The error code says little here (OpenAL Soft reports a missing device as out of memory),
    // and the libraries' own causes were kept off the terminal; naming the device is what helps.
    const char* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    error = std::string("no audio output device: OpenAL could not open its default device") +
            (name != nullptr && *name != '\0' ? std::string(" \"") + name + "\"" : std::string());
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    error = std::string("audio output device refused a context: OpenAL ") +
            ContextErrorName(alcGetError(device));
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine
