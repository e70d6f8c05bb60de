// The layout of one level group as authored in assets/levels/group<N>.json: the routes an enemy
// wave lines up along, and the track of each of the group's ten variants (one per last digit of
// the level): gates, obstacles, crates, pipes and the volumes that make soldiers clonable again.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace content {

struct LevelFile {
  // Control points in world units (as engine::RoutePath takes them), 3k + 1 per route.
  using Route = std::vector<glm::vec3>;
  std::vector<Route> routes;

  // Places on the track are (x, z) on the ground.
  struct GatePlace {
    glm::vec2 at{0.0f};
    int value = 1;  // the multiplier, held from -100 (a dead gate) to the largest a gate takes
  };
  struct ObstaclePlace {
    glm::vec2 at{0.0f};
    int life = 1;
  };
  struct Variant {
    std::vector<GatePlace> gates;
    std::vector<ObstaclePlace> obstacles;
    std::vector<glm::vec2> crates;
    std::vector<glm::vec2> pipes;  // mouths; a pipe runs straight up the track from its mouth
    std::vector<float> clonable;   // depths (z) of volumes across the whole track
  };
  std::vector<Variant> variants;

  // None when the file cannot be used; `error` then holds one line naming the file and its first
  // problem. Keys it does not know are left alone.
  static std::optional<LevelFile> Load(const std::string& file, std::string& error);
  // The same for the text of a file; `problem` then holds the first problem alone.
  static std::optional<LevelFile> Parse(const std::string& text, std::string& problem);

  // The shipped file of a group counted from 0 (group 0 is group1.json).
  static std::string GroupFile(int group);
  // On failure the error goes to standard error, once per distinct problem however often the
  // battle is rebuilt, and the layout comes back empty so that the battle still builds.
  static LevelFile LoadGroup(int group);
};

}  // namespace content
