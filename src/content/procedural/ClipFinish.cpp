#include "content/procedural/ClipFinish.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace content::procedural {
namespace {
// One step short of full scale so rounding can never reach the clipping value.
constexpr float kFullScale = std::numeric_limits<std::int16_t>::max() - 1.0f;
}  // namespace

engine::SoundClipHandle FinishClip(std::string name, const std::vector<float>& samples,
                                   float volume) {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  const float gain = peak > 0.0f ? std::clamp(volume, 0.0f, 1.0f) * kFullScale / peak : 0.0f;
  engine::SoundClip clip;
  clip.name = std::move(name);
  clip.samples.reserve(samples.size());
  for (const float sample : samples) {
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(sample * gain)));
  }
  return std::make_shared<const engine::SoundClip>(std::move(clip));
}

}  // namespace content::procedural
