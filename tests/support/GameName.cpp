// The tests run the game's code under the game's name, as main() does: the messages, the lock
// file and the data folder they look for are the game's own.
#include "app/GameName.h"
#include "engine/AppName.h"

namespace {

[[maybe_unused]] const bool named = (engine::SetAppName(kGameName), true);

}  // namespace
