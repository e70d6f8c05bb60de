// The sound range of every number the progress file keeps. Set on the store before a scene of
// the game reads it, so that a hand-edited or damaged file cannot make a battle reserve billions
// of soldiers, wrap a balance or overflow an enemy count.
#pragma once

#include "engine/PreferenceStore.h"

namespace progress_bounds {

inline constexpr int kMostSoldiers = 2000;        // the soldier cap; the upgrade stops there
inline constexpr int kMostLevel = 9999;           // far from overflowing level + base enemy count
inline constexpr int kMostBalance = 999'999'999;  // coins, gems and the upgrade price

// Bounds every number key on `prefs`; each stored value outside its bounds is said once.
void Apply(engine::PreferenceStore& prefs);

}  // namespace progress_bounds
