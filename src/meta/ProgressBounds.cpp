#include "meta/ProgressBounds.h"

#include "meta/ManageLevels.h"

namespace progress_bounds {

void Apply(engine::PreferenceStore& prefs) {
  prefs.Bound(ManageLevels::CoinsKey, 0, kMostBalance);
  prefs.Bound(ManageLevels::GemsKey, 0, kMostBalance);
  prefs.Bound(ManageLevels::GoldKey, 0, kMostBalance);
  prefs.Bound(ManageLevels::LevelsKey, 1, kMostLevel);
  prefs.Bound(ManageLevels::NbMaxSoldiers, 1, kMostSoldiers);
}

}  // namespace progress_bounds
