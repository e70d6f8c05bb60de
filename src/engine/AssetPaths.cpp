#include "engine/AssetPaths.h"

#include <system_error>

namespace engine {

namespace {

std::filesystem::path FindAssetsRoot() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const std::filesystem::path& folder :
         {executable.parent_path(), executable.parent_path().parent_path()}) {
      const std::filesystem::path candidate = folder / "assets";
      if (std::filesystem::is_directory(candidate, error)) return candidate;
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

std::filesystem::path LevelsFolder() { return AssetsRoot() / "levels"; }

}  // namespace engine
