// How fast the enemy comes at each level. Every line carries the level's number of enemies, so a
// later level sends bigger waves; the pause after a wave gives the player time for the lines it
// takes, at an inflow of enemies a second that rises with the level, and a bigger wave walks a
// little slower, so that a line drawn in time still meets it before the player's end.
#pragma once

// Scaled seconds between the end of a wave's trace and the next wave.
float WavePause(int level, int enemiesPerLine);
// World units a second that the enemies of such waves walk, bosses too.
float EnemySpeed(int enemiesPerLine);
