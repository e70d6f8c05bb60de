#include "content/procedural/Music.h"

#include "content/procedural/ClipFinish.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace content::procedural {
namespace {

using Samples = std::vector<float>;

constexpr float kSampleRate = static_cast<float>(engine::SoundClip::kSampleRate);
constexpr int kStepsPerBeat = 4;  // a step is a sixteenth note
constexpr int kRest = 0;

// One note of a voice: a MIDI pitch (69 is the A at 440 Hz; kRest for silence) held for a number
// of sixteenths.
struct Note {
  int pitch;
  int steps;
};

// A loop as written: its voices, and the beat as one character a sixteenth ('k' kick, 's' snare,
// 'h' hi-hat, anything else nothing), repeated over the loop's length.
struct Score {
  const char* name;
  float beatsPerMinute;
  int transpose;  // semitones added to every note
  std::span<const Note> melody;
  std::span<const Note> bass;
  std::string_view beat;
};

// Levels of the voices in the mix, before the loop is scaled to its peak.
constexpr float kMelodyLevel = 0.45f;
constexpr float kBassLevel = 0.55f;
constexpr float kKickLevel = 0.9f;
constexpr float kSnareLevel = 0.35f;
constexpr float kHatLevel = 0.12f;
// Quieter than the sound effects, which must still be heard over it.
constexpr float kMusicPeak = 0.32f;

constexpr float kAttackSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.02f;
constexpr float kMelodyDecayPerSecond = 2.5f;
constexpr float kBassDecayPerSecond = 1.5f;
constexpr float kMelodyThirdHarmonic = 0.3f;

constexpr float kKickSeconds = 0.16f;
constexpr float kKickFromHertz = 130.0f;
constexpr float kKickToHertz = 45.0f;
constexpr float kKickDecayPerSecond = 18.0f;
constexpr float kSnareSeconds = 0.12f;
constexpr float kSnareBrightness = 3500.0f;
constexpr float kHatSeconds = 0.035f;
constexpr float kHatBrightness = 1500.0f;  // taken away from the noise: what is left is its top
constexpr std::uint32_t kBeatSeed = 7;

// A minor over A, F, C and G.
constexpr Note kBattleMelody[] = {
    {76, 2}, {81, 2}, {76, 2}, {72, 2}, {74, 2}, {76, 2}, {72, 2}, {69, 2}, {77, 2}, {81, 2},
    {77, 2}, {72, 2}, {76, 2}, {77, 2}, {76, 2}, {72, 2}, {79, 2}, {76, 2}, {72, 2}, {76, 2},
    {79, 2}, {81, 2}, {79, 2}, {76, 2}, {74, 2}, {79, 2}, {71, 2}, {74, 2}, {79, 4}, {kRest, 4}};
constexpr Note kBattleBass[] = {{45, 2}, {57, 2}, {45, 2}, {57, 2}, {45, 2}, {57, 2}, {45, 2},
                                {57, 2}, {41, 2}, {53, 2}, {41, 2}, {53, 2}, {41, 2}, {53, 2},
                                {41, 2}, {53, 2}, {48, 2}, {60, 2}, {48, 2}, {60, 2}, {48, 2},
                                {60, 2}, {48, 2}, {60, 2}, {43, 2}, {55, 2}, {43, 2}, {55, 2},
                                {43, 2}, {55, 2}, {47, 2}, {50, 2}};
// C major over C, A minor, F and G, in long notes.
constexpr Note kMenuMelody[] = {{76, 4}, {79, 4}, {84, 4}, {83, 4}, {81, 8}, {76, 4}, {72, 4},
                                {77, 4}, {81, 4}, {84, 4}, {81, 4}, {79, 8}, {74, 4}, {71, 4}};
constexpr Note kMenuBass[] = {{48, 4}, {55, 4}, {48, 4}, {55, 4}, {45, 4}, {52, 4},
                              {45, 4}, {52, 4}, {41, 4}, {48, 4}, {41, 4}, {48, 4},
                              {43, 4}, {50, 4}, {43, 4}, {47, 4}};

constexpr Score kMenuScore{"menu music", 96.0f, 0, kMenuMelody, kMenuBass, "k...h...k...h..."};
constexpr Score kBattleScore{"battle music", 128.0f,      0,
                             kBattleMelody,  kBattleBass, "k.h.s.h.k.hks.h."};
constexpr Score kBossScore{"boss music", 144.0f, 2, kBattleMelody, kBattleBass, "k.hksh.hk.hkshkh"};

float Hertz(int pitch) { return 440.0f * std::exp2(static_cast<float>(pitch - 69) / 12.0f); }

// A rise from silence and a fall back to it within `count` samples, times a decay, stepped one
// sample at a time: an exponential or a sine a sample would cost most of a battle's load.
// A note never sounds into the next one, so that the loop's end meets its start.
class Envelope {
 public:
  Envelope(int count, float decayPerSecond)
      : count_(count), fall_(std::exp(-decayPerSecond / kSampleRate)) {}

  float Next() {
    const float edge = std::min({1.0f, static_cast<float>(sample_) * kPerAttackSample,
                                 static_cast<float>(count_ - 1 - sample_) * kPerReleaseSample});
    const float value = edge * decay_;
    decay_ *= fall_;
    ++sample_;
    return value;
  }

 private:
  static constexpr float kPerAttackSample = 1.0f / (kAttackSeconds * kSampleRate);
  static constexpr float kPerReleaseSample = 1.0f / (kReleaseSeconds * kSampleRate);

  int count_;
  float fall_;
  float decay_ = 1.0f;
  int sample_ = 0;
};

// A sine from a point turning round the unit circle by a fixed angle a sample.
class Sine {
 public:
  explicit Sine(float cyclesPerSample)
      : turnCos_(std::cos(glm::two_pi<double>() * cyclesPerSample)),
        turnSin_(std::sin(glm::two_pi<double>() * cyclesPerSample)) {}

  float Next() {
    const double value = y_;
    const double x = x_ * turnCos_ - y_ * turnSin_;
    y_ = x_ * turnSin_ + y_ * turnCos_;
    x_ = x;
    return static_cast<float>(value);
  }

 private:
  double turnCos_;
  double turnSin_;
  double x_ = 1.0;
  double y_ = 0.0;
};

class Reed {
 public:
  explicit Reed(float cyclesPerSample) : sine_(cyclesPerSample) {}

  float Next() {
    const float s = sine_.Next();
    // sin 3x written from sin x: the third harmonic gives an edge that a phone's speaker carries.
    return s + kMelodyThirdHarmonic * (3.0f * s - 4.0f * s * s * s);
  }

 private:
  Sine sine_;
};

class Triangle {
 public:
  explicit Triangle(float cyclesPerSample) : step_(cyclesPerSample) {}

  float Next() {
    const float value = 1.0f - 4.0f * std::abs(phase_ - 0.5f);
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return value;
  }

 private:
  float step_;
  float phase_ = 0.0f;
};

// Writes the voice's notes one after the other from the loop's start, each played by a fresh
// `Wave` oscillator.
template <class Wave>
void AddVoice(Samples& samples, std::span<const Note> notes, int transpose, int samplesPerStep,
              float level, float decayPerSecond) {
  std::size_t at = 0;
  for (const Note& note : notes) {
    const int length = note.steps * samplesPerStep;
    if (note.pitch != kRest) {
      Wave wave(Hertz(note.pitch + transpose) / kSampleRate);
      Envelope envelope(length, decayPerSecond);
      for (int sample = 0; sample < length && at + sample < samples.size(); ++sample) {
        samples[at + sample] += level * envelope.Next() * wave.Next();
      }
    }
    at += static_cast<std::size_t>(length);
  }
}

// A drum hit at `start`; a tail running past the loop's end comes round to its start, as it would
// sound on the next time round.
void AddKick(Samples& samples, std::size_t start) {
  const int count = static_cast<int>(kKickSeconds * kSampleRate);
  // The pitch falls evenly on a log scale; the phase accumulates so the fall has no jumps.
  const double fall = std::pow(kKickToHertz / kKickFromHertz, 1.0 / count);
  double step = glm::two_pi<double>() * kKickFromHertz / kSampleRate;
  double phase = 0.0;
  Envelope envelope(count, kKickDecayPerSecond);
  for (int sample = 0; sample < count; ++sample) {
    samples[(start + sample) % samples.size()] +=
        kKickLevel * envelope.Next() * static_cast<float>(std::sin(phase));
    phase += step;
    step *= fall;
  }
}

void AddNoiseHit(Samples& samples, std::size_t start, float seconds, float brightness, bool keepTop,
                 float level, std::mt19937& noise) {
  const int count = static_cast<int>(seconds * kSampleRate);
  const float smoothing = 1.0f - std::exp(-glm::two_pi<float>() * brightness / kSampleRate);
  const float decayPerSecond = 6.0f / seconds;
  float low = 0.0f;
  Envelope envelope(count, decayPerSecond);
  for (int sample = 0; sample < count; ++sample) {
    const float white = static_cast<float>(noise()) / static_cast<float>(noise.max()) * 2.0f - 1.0f;
    low += smoothing * (white - low);
    samples[(start + sample) % samples.size()] +=
        level * envelope.Next() * (keepTop ? white - low : low);
  }
}

void AddBeat(Samples& samples, std::string_view beat, int samplesPerStep) {
  // The engine's raw output is fixed by the standard, unlike the library's distributions.
  std::mt19937 noise(kBeatSeed);
  const std::size_t steps = samples.size() / static_cast<std::size_t>(samplesPerStep);
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t start = step * static_cast<std::size_t>(samplesPerStep);
    switch (beat[step % beat.size()]) {
      case 'k':
        AddKick(samples, start);
        break;
      case 's':
        AddNoiseHit(samples, start, kSnareSeconds, kSnareBrightness, false, kSnareLevel, noise);
        break;
      case 'h':
        AddNoiseHit(samples, start, kHatSeconds, kHatBrightness, true, kHatLevel, noise);
        break;
      default:
        break;
    }
  }
}

int Steps(std::span<const Note> notes) {
  int steps = 0;
  for (const Note& note : notes) steps += note.steps;
  return steps;
}

engine::SoundClipHandle Synthesise(const Score& score) {
  // Whole samples per step, so that every bar, and the loop, is the same length to the sample.
  const int samplesPerStep =
      static_cast<int>(std::lround(60.0f * kSampleRate / (score.beatsPerMinute * kStepsPerBeat)));
  const int steps = std::max(Steps(score.melody), Steps(score.bass));
  Samples samples(static_cast<std::size_t>(steps) * samplesPerStep, 0.0f);
  AddVoice<Reed>(samples, score.melody, score.transpose, samplesPerStep, kMelodyLevel,
                 kMelodyDecayPerSecond);
  AddVoice<Triangle>(samples, score.bass, score.transpose, samplesPerStep, kBassLevel,
                     kBassDecayPerSecond);
  if (!score.beat.empty()) AddBeat(samples, score.beat, samplesPerStep);
  return FinishClip(score.name, samples, kMusicPeak);
}

}  // namespace

engine::SoundClipHandle MenuMusic() {
  static const engine::SoundClipHandle clip = Synthesise(kMenuScore);
  return clip;
}

engine::SoundClipHandle BattleMusic() {
  static const engine::SoundClipHandle clip = Synthesise(kBattleScore);
  return clip;
}

engine::SoundClipHandle BossMusic() {
  static const engine::SoundClipHandle clip = Synthesise(kBossScore);
  return clip;
}

}  // namespace content::procedural
