#include "engine/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
// One buzz is felt as well as a longer one, and a long one only annoys.
constexpr int kLongestPulse = 400;

bool& EnabledFlag() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

void Haptics::Pulse(int milliseconds) {
  if (!EnabledFlag() || milliseconds <= 0) return;
  const int length = milliseconds < kLongestPulse ? milliseconds : kLongestPulse;
#ifdef __EMSCRIPTEN__
  // Browsers without it (desktop ones, iOS) have no navigator.vibrate at all.
  EM_ASM(
      {
        if (navigator.vibrate) navigator.vibrate($0);
      },
      length);
#else
  (void)length;
#endif
}

void Haptics::SetEnabled(bool enabled) { EnabledFlag() = enabled; }

bool Haptics::Enabled() { return EnabledFlag(); }

}  // namespace engine
