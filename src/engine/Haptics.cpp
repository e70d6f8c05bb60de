#include "engine/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers without it (desktop ones, iOS) have no navigator.vibrate at all. Until the person has
// touched the page a browser refuses it with an error on the console, so until then the page
// stays still instead.
EM_JS(void, Vibrate, (int milliseconds), {
  if (!navigator.vibrate) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(milliseconds);
});
#else
namespace {
void Vibrate(int) {}  // a desktop or a headless run has nothing to shake
}  // namespace
#endif

namespace engine {
namespace {
// A short buzz is felt as well as a longer one, and a long one only annoys.
constexpr int kLongestPulse = 400;

bool& EnabledFlag() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

void Haptics::Pulse(int milliseconds) {
  if (!EnabledFlag() || milliseconds <= 0) return;
  Vibrate(milliseconds < kLongestPulse ? milliseconds : kLongestPulse);
}

void Haptics::SetEnabled(bool enabled) { EnabledFlag() = enabled; }

bool Haptics::Enabled() { return EnabledFlag(); }

}  // namespace engine
