#include "content/BattleTemplates.h"
#include "content/Hazards.h"
#include "content/TrackPieces.h"
#include "engine/EngineFixture.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every "Shadow" at or under `object`.
void CollectShadows(const engine::SceneObject& object,
                    std::vector<const engine::MeshRenderer*>& shadows) {
  if (object.name == "Shadow") shadows.push_back(object.GetComponent<engine::MeshRenderer>());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectShadows(*object.Child(i), shadows);
}

class BlobShadowTest : public engine_test::EngineFixture {};

// Shadows under everything on the track cost one draw call only while they share a mesh and a
// material; a shadow made apart for one piece would cost a call of its own.
TEST_F(BlobShadowTest, FiguresAndPropsEachCastOneShadowAndAllShadowsDrawAsOneBatch) {
  std::vector<const engine::SceneObject*> pieces;
  buildFirst = [&pieces](engine::Scene& scene) {
    pieces = {&content::PlayerSoldierTemplate(scene), &content::EnemyTemplate(scene, 0, 1.0f),
              &content::GateTemplate(scene, true), &content::GateTemplate(scene, false),
              &content::ObstacleTemplate(scene)};
  };
  Start();
  std::vector<const engine::MeshRenderer*> shadows;
  for (const engine::SceneObject* piece : pieces) {
    const std::size_t before = shadows.size();
    CollectShadows(*piece, shadows);
    EXPECT_EQ(shadows.size(), before + 1) << piece->name;
  }
  ASSERT_FALSE(shadows.empty());
  for (const engine::MeshRenderer* shadow : shadows) {
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->mesh, shadows.front()->mesh);
    EXPECT_EQ(shadow->material, shadows.front()->material);
  }
}

}  // namespace
