#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudio.h"

#include <utility>

namespace engine {
namespace {
AudioBackend* installed = nullptr;
}  // namespace

AudioBackend& Audio() {
  if (installed != nullptr) return *installed;
  // Where sounds go while no engine has installed its own: nowhere, but still recorded.
  static SilentAudio fallback;
  return fallback;
}

AudioBackend* InstallAudio(AudioBackend* backend) { return std::exchange(installed, backend); }

}  // namespace engine
