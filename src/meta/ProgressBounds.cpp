#include "meta/ProgressBounds.h"

#include "meta/ManageLevels.h"

namespace progress_bounds {

void Apply(engine::PreferenceStore& prefs) {
  // Balances keep their sign as stored (the menu shows a negative one as it is); only their size
  // is bounded, so that rewards and prices saturate far from the ends of the integer range.
  prefs.Bound(ManageLevels::CoinsKey, -kMostBalance, kMostBalance);
  prefs.Bound(ManageLevels::GemsKey, -kMostBalance, kMostBalance);
  prefs.Bound(ManageLevels::GoldKey, 0, kMostBalance);
  prefs.Bound(ManageLevels::LevelsKey, 0, kMostLevel);
  prefs.Bound(ManageLevels::NbMaxSoldiers, 1, kMostSoldiers);
}

}  // namespace progress_bounds
