#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Installed backends, oldest first; the newest one still installed is the one that plays. Kept
// as a list, not as a chain of "previous" pointers, so that uninstalling out of order never
// puts back a backend that is already gone.
std::vector<AudioBackend*>& Installed() {
  static std::vector<AudioBackend*> installed;
  return installed;
}
}  // namespace

AudioBackend& Audio() {
  if (!Installed().empty()) return *Installed().back();
  // Where sounds go while no engine has installed its own: nowhere, but still recorded.
  static SilentAudio fallback;
  return fallback;
}

void InstallAudio(AudioBackend& backend) { Installed().push_back(&backend); }

void UninstallAudio(AudioBackend& backend) {
  std::vector<AudioBackend*>& installed = Installed();
  installed.erase(std::remove(installed.begin(), installed.end(), &backend), installed.end());
}

}  // namespace engine
