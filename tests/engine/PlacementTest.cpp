// Crowds move with Translate every frame, along shortcuts for holders that are only shifted: the
// move must land exactly where placing the object at its moved position would, whatever hangs
// above it.
#include "engine/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine_test {
namespace {

using engine::SceneObject;

struct Holder {
  glm::vec3 position;
  glm::vec3 degrees;
  glm::vec3 scale;
};

struct TranslateCase {
  const char* name;
  std::vector<Holder> holders;  // from the root down
};

// The object at the bottom of a chain of holders, placed and turned a little off the axes.
SceneObject& Hang(SceneObject& root, const TranslateCase& c) {
  SceneObject* at = &root;
  for (const Holder& holder : c.holders) {
    at->localPosition = holder.position;
    at->SetEulerAngles(holder.degrees);
    at->localScale = holder.scale;
    at = &at->AddChild("held");
  }
  at->localPosition = {0.37f, -1.1f, 2.9f};
  at->SetEulerAngles({0.0f, 33.0f, 0.0f});
  return *at;
}

TEST(Placement, TranslateLandsWhereSettingTheMovedPositionDoes) {
  const TranslateCase cases[] = {
      {"a root", {}},
      {"under a shifted holder", {{{10.3f, 0.0f, -7.7f}, {}, glm::vec3(1.0f)}}},
      {"under two shifted holders",
       {{{1e3f, 0.1f, 3.3f}, {}, glm::vec3(1.0f)}, {{-0.7f, 0.0f, 12.9f}, {}, glm::vec3(1.0f)}}},
      {"under a turned holder", {{{2.0f, 0.0f, 1.0f}, {0.0f, 90.0f, 0.0f}, glm::vec3(1.0f)}}},
      {"under a scaled holder", {{{2.0f, 0.0f, 1.0f}, {}, glm::vec3(2.0f, 1.0f, 0.5f)}}},
      {"under a shifted holder under a turned one",
       {{{0.0f, 0.0f, 0.0f}, {0.0f, 45.0f, 0.0f}, glm::vec3(1.0f)},
        {{3.1f, 0.0f, 0.0f}, {}, glm::vec3(1.0f)}}},
  };
  for (const TranslateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto movedRoot = std::make_unique<SceneObject>("moved");
    auto placedRoot = std::make_unique<SceneObject>("placed");
    SceneObject& moved = Hang(*movedRoot, c);
    SceneObject& placed = Hang(*placedRoot, c);
    for (int frame = 0; frame < 50; ++frame) {
      const glm::vec3 offset = moved.Forward() * 0.0333f + glm::vec3(0.01f * frame, 0.0f, 0.0f);
      moved.Translate(offset);
      placed.SetPosition(placed.Position() + placed.Rotation() * offset);
    }
    // Exactly, not nearly: a dump of a replayed battle must not drift.
    EXPECT_EQ(moved.localPosition, placed.localPosition);
  }
}

}  // namespace
}  // namespace engine_test
