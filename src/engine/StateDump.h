// The state of the running game as JSON: every scene object (path, name, tag, active flags,
// position) with its components' fields, plus the clock and the loaded scene. It is how a tester,
// a bug report or a bot reads the game from outside without linking it.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::ordered_json DumpState(Engine& engine);

}  // namespace engine
