// The layout of one level group as authored in assets/levels/group<N>.json: for now the routes
// an enemy wave lines up along. The file is an object so that later keys fit beside "routes".
#pragma once

#include <glm/vec3.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct LevelFile {
  // Control points in world units (as engine::RoutePath takes them), 3k + 1 per route.
  using Route = std::vector<glm::vec3>;
  std::vector<Route> routes;

  // None when the file cannot be used; `error` then holds one line naming the file and its first
  // problem. Keys it does not know are left alone.
  static std::optional<LevelFile> Load(const std::filesystem::path& file, std::string& error);

  // The shipped file of a group counted from 0 (group 0 is group1.json).
  static std::filesystem::path GroupFile(int group);
  // On failure the error goes to standard error, once per distinct problem however often the
  // battle is rebuilt, and the layout comes back empty so that the battle still builds.
  static LevelFile LoadGroup(int group);
};

}  // namespace content
