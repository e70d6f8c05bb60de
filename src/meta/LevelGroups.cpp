#include "meta/LevelGroups.h"

LevelGroup GroupOfLevel(int level) {
  if (level <= 10) return {0, false, 5};
  if (level <= 20) return {1, false, 10};
  if (level <= 30) return {2, false, 15};
  return {0, true, 0};
}
