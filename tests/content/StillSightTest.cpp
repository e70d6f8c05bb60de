// Trimming static scenery to what a still camera sees: parts out of its view and faces turned
// from it are left out, but never anything a shake could bring into sight.
#include "content/procedural/Meshes.h"
#include "content/procedural/StillSight.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

namespace {

using content::procedural::StillSight;

// An eye at the origin looking down -z, 90 degrees across, seeing from 1 to 100 units away.
StillSight LookingDownMinusZ(float shakeReach) {
  return {glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f), glm::vec3(0.0f), shakeReach};
}

content::procedural::MeshPart UnitBoxAt(glm::vec3 position) {
  return {content::procedural::Box(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), position)};
}

TEST(StillSightTest, SeesAPartWhileAnyOfItMayShowInAShake) {
  struct Case {
    glm::vec3 position;
    float shakeReach;
    bool seen;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -10.0f}, 0.0f, true},    // straight ahead
      {{10.4f, 0.0f, -10.0f}, 0.0f, true},   // its near half inside the right edge
      {{12.0f, 0.0f, -10.0f}, 0.0f, false},  // wholly beyond the right edge
      {{12.0f, 0.0f, -10.0f}, 1.0f, true},   // ... unless a shake may bring it in
      {{0.0f, 0.0f, 10.0f}, 0.0f, false},    // behind the eye
      {{0.0f, 0.0f, -110.0f}, 0.0f, false},  // past the far plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanSee(LookingDownMinusZ(c.shakeReach), UnitBoxAt(c.position)), c.seen)
        << "box at " << c.position.x << ", " << c.position.z << ", reach " << c.shakeReach;
  }
}

TEST(StillSightTest, KeepsOnlyTheFacesTurnedToTheEye) {
  // Straight ahead only the near face shows; off to one side the side face toward the eye too.
  const auto FacesKept = [](glm::vec3 position, float shakeReach) {
    const auto placed = content::procedural::Merge("box", {UnitBoxAt(position)});
    const auto kept = FacingOnly(LookingDownMinusZ(shakeReach), *placed);
    for (const auto index : kept->indices) EXPECT_LT(index, kept->vertices.size());
    return kept->indices.size() / 6;  // two triangles a face
  };
  EXPECT_EQ(FacesKept({0.0f, 0.0f, -10.0f}, 0.0f), 1u);
  EXPECT_EQ(FacesKept({5.0f, 0.0f, -10.0f}, 0.0f), 2u);
  // A shake of more than half a unit may turn the four sides into view, so they stay; the far
  // face never shows.
  EXPECT_EQ(FacesKept({0.0f, 0.0f, -10.0f}, 1.0f), 5u);
}

}  // namespace
