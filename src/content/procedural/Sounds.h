// Short sound effects synthesised in code, so the game ships no audio files. Every clip fades in
// and out so it starts and stops without a click, and `volume` is its peak as a fraction of full
// scale. Noise comes from a seeded local generator: the same call gives the same clip.
#pragma once

#include "engine/audio/SoundClip.h"

#include <cstdint>

namespace content::procedural {

inline constexpr float kDefaultVolume = 0.5f;
inline constexpr std::uint32_t kDefaultNoiseSeed = 1;

// A sine held at `frequency` hertz.
engine::SoundClipHandle Tone(float frequency, float seconds, float volume);

// A sine gliding evenly in pitch from one frequency to the other, e.g. a thrown weapon's whoosh.
engine::SoundClipHandle Sweep(float fromFrequency, float toFrequency, float seconds,
                              float volume = kDefaultVolume);

// Low-passed noise dying away fast. A high `brightness` (cut-off in hertz, a few thousand) gives a
// hit; a low one (several hundred) over a longer time gives a dull "poof". Other seeds give other
// takes of the same sound.
engine::SoundClipHandle NoiseBurst(float seconds, float brightness, float volume = kDefaultVolume,
                                   std::uint32_t seed = kDefaultNoiseSeed);

// A very short tick for UI buttons.
engine::SoundClipHandle Click(float volume = kDefaultVolume);

// A short, soft, low knock: "not now", for a touch the game does not take.
engine::SoundClipHandle Knock(float volume = kDefaultVolume);

// A bright bell-like note of a fundamental and two overtones, for a wave start or a card pick.
engine::SoundClipHandle Chime(float frequency = 880.0f, float seconds = 0.6f,
                              float volume = kDefaultVolume);

// Two quick rising notes, for coins landing in the balance.
engine::SoundClipHandle Coin(float volume = kDefaultVolume);

// Two falling beeps, twice: "an enemy is about to get through".
engine::SoundClipHandle Alarm(float volume = kDefaultVolume);

}  // namespace content::procedural
