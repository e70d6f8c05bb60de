#include "content/procedural/Sounds.h"

#include "content/procedural/ClipFinish.h"
#include "content/procedural/Naming.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace content::procedural {
namespace {

using Samples = std::vector<float>;

constexpr float kSampleRate = static_cast<float>(engine::SoundClip::kSampleRate);
// Fades short enough not to soften the sound, long enough to hide the jump from silence.
// Keeps a sweep's pitch ratio finite.
constexpr float kMinFrequency = 1.0f;
constexpr float kAttackSeconds = 0.003f;
constexpr float kReleaseSeconds = 0.01f;

constexpr float kClickFrequency = 2000.0f;
constexpr float kClickSeconds = 0.025f;
constexpr float kClickDecayPerSecond = 150.0f;

// Low enough to sound soft, high enough for a phone's speaker; the octave gives it a body.
constexpr float kKnockFrequency = 330.0f;
constexpr float kKnockSeconds = 0.15f;
constexpr float kKnockDecayPerSecond = 30.0f;
constexpr float kKnockOctaveLevel = 0.25f;

// A fundamental with two overtones, the higher ones quieter and dying sooner, as a struck bar.
struct Partial {
  float multiple;
  float level;
  float decayPerSecond;
};
constexpr std::array<Partial, 3> kChimePartials = {
    {{1.0f, 1.0f, 4.0f}, {2.0f, 0.5f, 7.0f}, {3.0f, 0.25f, 11.0f}}};

struct Note {
  float frequency;
  float start;
  float seconds;
};
constexpr std::array<Note, 2> kCoinNotes = {{{987.77f, 0.0f, 0.08f}, {1318.51f, 0.08f, 0.3f}}};
constexpr float kCoinDecayPerSecond = 9.0f;
// A touch of the octave makes the coin ring rather than beep.
constexpr float kCoinOctaveLevel = 0.3f;

constexpr std::array<Note, 4> kAlarmNotes = {{{1046.5f, 0.0f, 0.11f},
                                              {784.0f, 0.12f, 0.11f},
                                              {1046.5f, 0.26f, 0.11f},
                                              {784.0f, 0.38f, 0.14f}}};
constexpr float kAlarmDecayPerSecond = 6.0f;
// Odd harmonics give the beeps a hard, square-ish edge that cuts through the battle.
constexpr std::array<Partial, 2> kAlarmPartials = {{{1.0f, 1.0f, 0.0f}, {3.0f, 0.3f, 0.0f}}};

// Envelope time constant of the noise: it falls by e^kNoiseDecayTimeConstants over the clip.
constexpr float kNoiseDecayTimeConstants = 6.0f;

int SampleCount(float seconds) {
  return static_cast<int>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
}

float TimeOf(int sample) { return static_cast<float>(sample) / kSampleRate; }

// A straight fade in from silence and out to silence, times an exponential decay: the first and
// last samples are exactly zero whatever the waveform does.
float Envelope(int sample, int count, float decayPerSecond) {
  const float attack = std::min(1.0f, TimeOf(sample) / kAttackSeconds);
  const float release = std::min(1.0f, TimeOf(count - 1 - sample) / kReleaseSeconds);
  return attack * release * std::exp(-decayPerSecond * TimeOf(sample));
}

// Adds an enveloped sine starting at `startSample`; the clip must be long enough for it.
void AddNote(Samples& samples, int startSample, float frequency, float seconds, float level,
             float decayPerSecond) {
  const int count = SampleCount(seconds);
  const float step = glm::two_pi<float>() * frequency / kSampleRate;
  for (int sample = 0; sample < count; ++sample) {
    samples[startSample + sample] +=
        level * Envelope(sample, count, decayPerSecond) * std::sin(step * sample);
  }
}

std::string Hertz(float frequency) { return FormatNumber(frequency) + "Hz"; }
std::string Duration(float seconds) { return FormatNumber(seconds) + "s"; }

}  // namespace

engine::SoundClipHandle Tone(float frequency, float seconds, float volume) {
  Samples samples(SampleCount(seconds), 0.0f);
  AddNote(samples, 0, frequency, seconds, 1.0f, 0.0f);
  return FinishClip("tone " + Hertz(frequency) + " " + Duration(seconds), samples, volume);
}

engine::SoundClipHandle Sweep(float fromFrequency, float toFrequency, float seconds, float volume) {
  const int count = SampleCount(seconds);
  Samples samples(count, 0.0f);
  // Pitch moves evenly on a log scale, as the ear hears it; the phase accumulates so the glide
  // has no jumps.
  fromFrequency = std::max(fromFrequency, kMinFrequency);
  toFrequency = std::max(toFrequency, kMinFrequency);
  const float ratio = toFrequency / fromFrequency;
  double phase = 0.0;
  for (int sample = 0; sample < count; ++sample) {
    const float progress = count > 1 ? static_cast<float>(sample) / (count - 1) : 0.0f;
    const float frequency = fromFrequency * std::pow(ratio, progress);
    samples[sample] = Envelope(sample, count, 0.0f) * static_cast<float>(std::sin(phase));
    phase += glm::two_pi<double>() * frequency / kSampleRate;
  }
  return FinishClip(
      "sweep " + Hertz(fromFrequency) + " to " + Hertz(toFrequency) + " " + Duration(seconds),
      samples, volume);
}

engine::SoundClipHandle NoiseBurst(float seconds, float brightness, float volume,
                                   std::uint32_t seed) {
  const int count = SampleCount(seconds);
  Samples samples(count, 0.0f);
  // The engine's raw output is fixed by the standard, unlike the library's distributions.
  std::mt19937 generator(seed);
  const float smoothing = 1.0f - std::exp(-glm::two_pi<float>() * brightness / kSampleRate);
  const float decayPerSecond = seconds > 0.0f ? kNoiseDecayTimeConstants / seconds : 0.0f;
  float filtered = 0.0f;
  for (int sample = 0; sample < count; ++sample) {
    const float white = static_cast<float>(generator()) / static_cast<float>(generator.max());
    filtered += smoothing * ((white * 2.0f - 1.0f) - filtered);
    samples[sample] = Envelope(sample, count, decayPerSecond) * filtered;
  }
  return FinishClip(
      "noise " + Duration(seconds) + " " + Hertz(brightness) + " seed " + std::to_string(seed),
      samples, volume);
}

engine::SoundClipHandle Click(float volume) {
  Samples samples(SampleCount(kClickSeconds), 0.0f);
  AddNote(samples, 0, kClickFrequency, kClickSeconds, 1.0f, kClickDecayPerSecond);
  return FinishClip("click", samples, volume);
}

engine::SoundClipHandle Knock(float volume) {
  Samples samples(SampleCount(kKnockSeconds), 0.0f);
  AddNote(samples, 0, kKnockFrequency, kKnockSeconds, 1.0f, kKnockDecayPerSecond);
  AddNote(samples, 0, kKnockFrequency * 2.0f, kKnockSeconds, kKnockOctaveLevel,
          kKnockDecayPerSecond);
  return FinishClip("knock", samples, volume);
}

engine::SoundClipHandle Chime(float frequency, float seconds, float volume) {
  Samples samples(SampleCount(seconds), 0.0f);
  for (const Partial& partial : kChimePartials) {
    AddNote(samples, 0, frequency * partial.multiple, seconds, partial.level,
            partial.decayPerSecond);
  }
  return FinishClip("chime " + Hertz(frequency) + " " + Duration(seconds), samples, volume);
}

engine::SoundClipHandle Coin(float volume) {
  const Note& last = kCoinNotes.back();
  Samples samples(SampleCount(last.start) + SampleCount(last.seconds), 0.0f);
  for (const Note& note : kCoinNotes) {
    const int start = SampleCount(note.start);
    AddNote(samples, start, note.frequency, note.seconds, 1.0f, kCoinDecayPerSecond);
    AddNote(samples, start, note.frequency * 2.0f, note.seconds, kCoinOctaveLevel,
            kCoinDecayPerSecond);
  }
  return FinishClip("coin", samples, volume);
}

engine::SoundClipHandle Alarm(float volume) {
  const Note& last = kAlarmNotes.back();
  Samples samples(SampleCount(last.start) + SampleCount(last.seconds), 0.0f);
  for (const Note& note : kAlarmNotes) {
    for (const Partial& partial : kAlarmPartials) {
      AddNote(samples, SampleCount(note.start), note.frequency * partial.multiple, note.seconds,
              partial.level, kAlarmDecayPerSecond);
    }
  }
  return FinishClip("alarm", samples, volume);
}

}  // namespace content::procedural
