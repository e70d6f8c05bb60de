#include "content/BattleTemplates.h"
#include "content/Hazards.h"
#include "content/TrackLayout.h"
#include "content/TrackPieces.h"
#include "engine/EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSetRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Shadow {
  const engine::MeshHandle* mesh;
  const engine::MaterialHandle* material;
  glm::vec3 position;  // of its middle, in the world
  std::string where;
  bool ownMesh;  // a figure's, laid out in the figure's space to share its placement
};

glm::vec3 Middle(const engine::Mesh& mesh) {
  glm::vec3 sum(0.0f);
  for (const engine::Vertex& vertex : mesh.vertices) sum += vertex.position;
  return sum / static_cast<float>(mesh.vertices.size());
}

// Every shadow at or under `object`: objects of their own ("Shadow", "MouthShadow"...) and the
// parts of a mesh set (a soldier's) painted as shadows.
void CollectShadows(const engine::SceneObject& object, std::vector<Shadow>& shadows) {
  if (std::string_view(object.name).ends_with("Shadow")) {
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer != nullptr)
      shadows.push_back({&renderer->mesh, &renderer->material,
                         object.LocalToWorld() * glm::vec4(Middle(*renderer->mesh), 1.0f),
                         object.Path(), false});
  }
  if (const auto* look = object.GetComponent<engine::MeshSetRenderer>(); look && look->set) {
    for (const engine::MeshSetPart& part : look->set->parts) {
      if (part.material && part.material->name == "shadow") {
        const glm::vec3 position(object.LocalToWorld() * part.placement *
                                 glm::vec4(Middle(*part.mesh), 1.0f));
        shadows.push_back({&part.mesh, &part.material, position, object.Path(), true});
      }
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectShadows(*object.Child(i), shadows);
}

constexpr float kJustOverTheGround = 0.1f;

class BlobShadowTest : public engine_test::EngineFixture {};

// The props' shadows cost one draw call only while they share a mesh and a material; a shadow
// made apart for one piece would cost a call of its own. A figure's shadow draws on the figure's
// own instances, one call a look, in the same material. A pipe stands on the ground at both ends,
// so it casts two.
TEST_F(BlobShadowTest, FiguresAndPropsCastTheirShadowsAndPropsShadowsDrawAsOneBatch) {
  std::vector<std::pair<const engine::SceneObject*, std::size_t>> pieces;
  buildFirst = [&pieces](engine::Scene& scene) {
    pieces = {
        {&content::PlayerSoldierTemplate(scene), 1}, {&content::EnemyTemplate(scene, 0, 1.0f), 1},
        {&content::GateTemplate(scene, true), 1},    {&content::GateTemplate(scene, false), 1},
        {&content::ObstacleTemplate(scene), 1},      {&content::CrateTemplate(scene), 1},
        {&content::PipeTemplate(scene), 2}};
  };
  Start();
  std::vector<Shadow> shadows;
  for (const auto& [piece, cast] : pieces) {
    const std::size_t before = shadows.size();
    CollectShadows(*piece, shadows);
    EXPECT_EQ(shadows.size(), before + cast) << piece->name;
  }
  const auto prop = std::find_if(shadows.begin(), shadows.end(),
                                 [](const Shadow& shadow) { return !shadow.ownMesh; });
  ASSERT_NE(prop, shadows.end());
  for (const Shadow& shadow : shadows) {
    SCOPED_TRACE(shadow.where);
    if (shadow.ownMesh) {
      EXPECT_NEAR(shadow.position.y, 0.0f, kJustOverTheGround) << "at its feet";
    } else {
      EXPECT_EQ(*shadow.mesh, *prop->mesh);
    }
    EXPECT_EQ(*shadow.material, *prop->material);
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
  std::vector<Shadow> shadows;
  CollectShadows(*variant, shadows);
  EXPECT_EQ(shadows.size(), 5u);
  for (const Shadow& shadow : shadows) {
    EXPECT_NEAR(shadow.position.y, 0.0f, kJustOverTheGround) << shadow.where;
  }
}

}  // namespace
