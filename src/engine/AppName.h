// The name of the app the engine runs, which the app gives before anything else happens. It
// starts every message on standard error and names what the engine keeps for the app on the
// machine: the data folder, its lock file, the install folder of the shipped files.
#pragma once

#include <string>

namespace engine {

void SetAppName(std::string name);
// Empty until the app has given its name.
const std::string& AppName();

}  // namespace engine
