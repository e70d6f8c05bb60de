// Where the shipped files are: the "assets" folder installed beside the executable, so that the
// game finds them whatever folder it is started from.
#pragma once

#include <filesystem>

namespace engine {

// The "assets" folder beside the running executable, else beside its folder (a test program sits
// one folder below the build's assets), else ./assets. Looked up once.
std::filesystem::path AssetsRoot();
std::filesystem::path ShippedDataFolder();
std::filesystem::path LevelsFolder();

}  // namespace engine
