// Pacing by the size of a wave. The pause after a wave's trace grows with the wave, so that a big
// wave leaves time for the lines it takes, and a big wave walks slower, so that the lines can
// meet all of it before it reaches the player's end.
#pragma once

namespace content {

// Scaled seconds between the end of a wave's trace and the next wave.
float WavePause(int enemiesPerLine);
// World units a second that the enemies of such waves walk, bosses too.
float EnemySpeed(int enemiesPerLine);

}  // namespace content
