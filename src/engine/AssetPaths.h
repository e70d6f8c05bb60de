// Where the shipped files are: the "assets" folder installed beside the executable, so that the
// game finds them whatever folder it is started from.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The "assets" folder beside the running executable, else beside its folder (a test program sits
// one folder below the build's assets), else ./assets. Looked up once.
std::filesystem::path AssetsRoot();
std::filesystem::path ShippedDataFolder();
// A shipped file by its '/'-separated path under the assets folder, as ReadFile takes it.
std::string AssetFile(const std::string& relative);

}  // namespace engine
