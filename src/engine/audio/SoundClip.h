// A sound made in code: mono 16-bit samples at a fixed rate. Shared between sound sources; the
// audio backend uploads each one once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<std::int16_t> samples;

  float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using SoundClipHandle = std::shared_ptr<const SoundClip>;

}  // namespace engine
