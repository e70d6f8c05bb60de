#include "content/BattleTemplates.h"
#include "content/Hazards.h"
#include "content/TrackLayout.h"
#include "content/TrackPieces.h"
#include "engine/EngineFixture.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every shadow ("Shadow", "MouthShadow"...) at or under `object`.
void CollectShadows(const engine::SceneObject& object,
                    std::vector<const engine::MeshRenderer*>& shadows) {
  if (std::string_view(object.name).ends_with("Shadow"))
    shadows.push_back(object.GetComponent<engine::MeshRenderer>());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectShadows(*object.Child(i), shadows);
}

constexpr float kJustOverTheGround = 0.1f;

class BlobShadowTest : public engine_test::EngineFixture {};

// Shadows under everything on the track cost one draw call only while they share a mesh and a
// material; a shadow made apart for one piece would cost a call of its own. A pipe stands on the
// ground at both ends, so it casts two.
TEST_F(BlobShadowTest, FiguresAndPropsCastTheirShadowsAndAllShadowsDrawAsOneBatch) {
  std::vector<std::pair<const engine::SceneObject*, std::size_t>> pieces;
  buildFirst = [&pieces](engine::Scene& scene) {
    pieces = {
        {&content::PlayerSoldierTemplate(scene), 1}, {&content::EnemyTemplate(scene, 0, 1.0f), 1},
        {&content::GateTemplate(scene, true), 1},    {&content::GateTemplate(scene, false), 1},
        {&content::ObstacleTemplate(scene), 1},      {&content::CrateTemplate(scene), 1},
        {&content::PipeTemplate(scene), 2}};
  };
  Start();
  std::vector<const engine::MeshRenderer*> shadows;
  for (const auto& [piece, cast] : pieces) {
    const std::size_t before = shadows.size();
    CollectShadows(*piece, shadows);
    EXPECT_EQ(shadows.size(), before + cast) << piece->name;
  }
  ASSERT_FALSE(shadows.empty());
  for (const engine::MeshRenderer* shadow : shadows) {
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->mesh, shadows.front()->mesh);
    EXPECT_EQ(shadow->material, shadows.front()->material);
  }
}

// A shadow is seen only on the ground: one left at a piece's middle (a crate stands on its own
// middle) hides inside it.
TEST_F(BlobShadowTest, ThePiecesOfATrackCastTheirShadowsOnTheGround) {
  content::LevelFile::Variant layout;
  layout.gates = {{{-3.0f, 10.0f}, 2}};
  layout.obstacles = {{{3.0f, 10.0f}, 5}};
  layout.crates = {{0.0f, 14.0f}};
  layout.pipes = {{-4.0f, 20.0f}};
  engine::SceneObject* variant = nullptr;
  buildFirst = [&](engine::Scene& scene) {
    const content::TrackTemplates templates{.gate = &content::GateTemplate(scene, true),
                                            .obstacle = &content::ObstacleTemplate(scene),
                                            .pipe = &content::PipeTemplate(scene),
                                            .crate = &content::CrateTemplate(scene)};
    variant = &scene.CreateObject("Variant");
    content::BuildVariant(*variant, layout, templates);
  };
  Start();
  std::vector<const engine::MeshRenderer*> shadows;
  CollectShadows(*variant, shadows);
  EXPECT_EQ(shadows.size(), 5u);
  for (const engine::MeshRenderer* shadow : shadows) {
    EXPECT_NEAR(shadow->Owner().Position().y, 0.0f, kJustOverTheGround) << shadow->Owner().Path();
  }
}

}  // namespace
