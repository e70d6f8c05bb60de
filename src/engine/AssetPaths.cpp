#include "engine/AssetPaths.h"

#include "engine/AppName.h"

#include <system_error>

namespace engine {

namespace {

// Beside the executable (the build tree, an unpacked folder), one level up, or where an install
// puts them: <prefix>/share/<app> for <prefix>/bin/<app>.
std::filesystem::path FindAssetsRoot() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path folder = executable.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / "assets", folder.parent_path() / "assets",
          folder.parent_path() / "share" / AppName()}) {
      if (std::filesystem::is_directory(candidate / "data", error)) return candidate;
    }
  }
  // Made absolute now, so that a later change of working folder cannot move it.
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path("assets") : here / "assets";
}

}  // namespace

std::filesystem::path AssetsRoot() {
  static const std::filesystem::path root = FindAssetsRoot();
  return root;
}

std::filesystem::path ShippedDataFolder() { return AssetsRoot() / "data"; }

std::string AssetFile(const std::string& relative) { return (AssetsRoot() / relative).string(); }

}  // namespace engine
