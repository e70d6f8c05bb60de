// Short vibrations of the phone, where the browser offers them; on the desktop and in headless runs
// there is nothing to shake and a pulse does nothing. The player's switch turns them off.
#pragma once

namespace engine {

class Haptics {
 public:
  static void Pulse(int milliseconds);
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace engine
