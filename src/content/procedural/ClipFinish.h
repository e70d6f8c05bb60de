// The last step of every clip made in code: samples worked out as floats become a clip of the
// engine's format.
#pragma once

#include "engine/audio/SoundClip.h"

#include <string>
#include <vector>

namespace content::procedural {

// Scales to the requested peak (a fraction of full scale), so clips that stack several notes
// never clip.
engine::SoundClipHandle FinishClip(std::string name, const std::vector<float>& samples,
                                   float volume);

}  // namespace content::procedural
