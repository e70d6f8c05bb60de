// Engine settings for a program that runs the engine on its own data folder with a fixed seed
// (tests and benchmarks); everything else keeps its default.
#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <filesystem>

inline engine::EngineSettings SettingsFor(std::filesystem::path dataDir, std::uint32_t seed) {
  engine::EngineSettings settings;
  settings.dataDir = std::move(dataDir);
  settings.seed = seed;
  return settings;
}
