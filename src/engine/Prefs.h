// The running engine's preference store, for code that needs nothing else of the engine.
#pragma once

#include "engine/PreferenceStore.h"

namespace engine {

PreferenceStore& Prefs();

}  // namespace engine
