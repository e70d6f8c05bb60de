// One run of the game as the command line asked for it: set up the engine with the game's scenes,
// step frames, write the dump, flush the progress. Returns the process exit status.
#pragma once

#include "app/CommandLine.h"

int RunGame(const LaunchOptions& options);
