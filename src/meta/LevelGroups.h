// The levels come in groups of ten, each with its own scenery, islands on the map and enemy
// count: group 0 for levels up to 10, 1 for 11 to 20, 2 for 21 to 30; levels above 30 replay
// group 0. The battle sets itself up by this and the level map shows the islands by it.
#pragma once

struct LevelGroup {
  int index;
  bool keepsAuthoredBaseRef;  // above 30: the battle scene's own enemy count stays
  int baseRef;                // enemies a line adds to the level number otherwise
};

LevelGroup GroupOfLevel(int level);
